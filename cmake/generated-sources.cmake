# The sources generated at build time, for the program and the fuzz target alike:
# the scanner from the rule file, and the tables made from Debian's data files (glyph
# names, font widths, glyph names' characters, classes of characters). Included with
# `top` set to the source tree, it makes them in the including directory's build
# folder and lists the tables in generated_tables.
include(${top}/cmake/re2c.cmake)
re2c_target(${top}/src/scanner/scanner.re ${CMAKE_CURRENT_BINARY_DIR}/scanner.cpp)
include(${top}/cmake/glyph-names.cmake)
glyph_names_target(${CMAKE_CURRENT_BINARY_DIR}/glyph_names.cpp)
include(${top}/cmake/font-metrics.cmake)
font_metrics_target(${CMAKE_CURRENT_BINARY_DIR}/font_tables.cpp)
include(${top}/cmake/glyph-unicode.cmake)
glyph_unicode_target(${CMAKE_CURRENT_BINARY_DIR}/glyph_unicode.cpp)
include(${top}/cmake/char-ranges.cmake)
char_ranges_target(${CMAKE_CURRENT_BINARY_DIR}/ignorable_ranges.cpp DerivedCoreProperties.txt
  Default_Ignorable_Code_Point ignorable_ranges)
char_ranges_target(${CMAKE_CURRENT_BINARY_DIR}/mark_ranges.cpp DerivedGeneralCategory.txt "Mn|Me" mark_ranges)
char_ranges_target(${CMAKE_CURRENT_BINARY_DIR}/wide_ranges.cpp EastAsianWidth.txt "W|F" wide_ranges)
set(generated_tables
  ${CMAKE_CURRENT_BINARY_DIR}/glyph_names.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/font_tables.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/glyph_unicode.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/wide_ranges.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/ignorable_ranges.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/mark_ranges.cpp)

# PDF's fonts: HarfBuzz and fontconfig are loaded when a PDF needs them, not linked,
# so only their headers are needed here; the URW fonts' OpenType files are embedded.
find_path(HARFBUZZ_INCLUDE_DIR hb-subset.h PATH_SUFFIXES harfbuzz REQUIRED)
find_path(FONTCONFIG_INCLUDE_DIR fontconfig/fontconfig.h REQUIRED)
find_path(URW_FONT_DIR NimbusMonoPS-Regular.otf PATHS /usr/share/fonts/opentype/urw-base35 NO_DEFAULT_PATH REQUIRED)
set_property(SOURCE ${top}/src/listing/pdf_fonts.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  SCRIVET_URW_FONT_DIR="${URW_FONT_DIR}")
