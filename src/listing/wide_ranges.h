// The characters that take two cells, East Asian Wide or Fullwidth: a table generated
// at build time from the Unicode Character Database (cmake/east-asian-width.cmake).
#pragma once

#include <cstddef>
#include <cstdint>

struct WideRange {
    std::uint32_t first, last;
};

extern const WideRange wide_ranges[]; // ascending, none adjacent
extern const std::size_t wide_ranges_count;
