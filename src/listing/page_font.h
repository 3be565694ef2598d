// The listing's font procedures, as the page operations name them: each a font and,
// under --color, a color.
#pragma once

enum class PageFont { NORMAL, RESERVED, COMMENT, STRING };
