// Look-ups in the generated tables of character classes.
#include "char_classes.h"

#include <algorithm>

namespace {

bool in_ranges(const CharRange *ranges, std::size_t count, std::uint32_t code)
{
    const CharRange *end = ranges + count;
    const CharRange *found =
        std::upper_bound(ranges, end, code, [](std::uint32_t c, const CharRange &r) { return c < r.first; });
    return found != ranges && code <= found[-1].last;
}

} // namespace

bool ignorable_character(std::uint32_t code)
{
    return in_ranges(ignorable_ranges, ignorable_ranges_count, code);
}

bool combining_mark(std::uint32_t code)
{
    return in_ranges(mark_ranges, mark_ranges_count, code);
}

bool wide_character(std::uint32_t code)
{
    return in_ranges(wide_ranges, wide_ranges_count, code);
}
