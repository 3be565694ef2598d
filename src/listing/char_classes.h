// Characters the listing treats apart under -eutf8, by their Unicode properties:
// tables generated at build time from the Unicode Character Database.
#pragma once

#include <cstddef>
#include <cstdint>

struct CharRange {
    std::uint32_t first, last;
};

extern const CharRange ignorable_ranges[]; // ascending, none adjacent
extern const std::size_t ignorable_ranges_count;
extern const CharRange mark_ranges[];
extern const std::size_t mark_ranges_count;
extern const CharRange wide_ranges[];
extern const std::size_t wide_ranges_count;

// Shows nothing: zero-width characters, joiners, variation selectors, format controls
// (Default_Ignorable_Code_Point).
bool ignorable_character(std::uint32_t code);
// East Asian Wide or Fullwidth: the character takes two cells.
bool wide_character(std::uint32_t code);
// A combining mark (Mn, Me): drawn over the character before it, taking no room.
bool combining_mark(std::uint32_t code);
