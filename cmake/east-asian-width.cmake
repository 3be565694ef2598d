# The characters that take two cells (East Asian Wide and Fullwidth), generated at
# build time from the Unicode Character Database's EastAsianWidth.txt (Debian package
# unicode-data) and never committed.
#
# Included by a CMakeLists.txt, it defines east_asian_width_target(output). Run with
# cmake -DWIDTHS=... -DOUTPUT=... -P, it writes the table: the ranges of W and F
# characters in ascending order, adjacent ranges joined.
if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS "${WIDTHS}" lines REGEX "^[0-9A-F.]+ *; *[WF] ")
  set(body "")
  set(first "")
  set(last -2)
  foreach(line IN LISTS lines ITEMS "END")
    if(line STREQUAL "END")
      set(low -1)
      set(high -1)
    else()
      string(REGEX MATCH "^([0-9A-F]+)(\\.\\.([0-9A-F]+))?" range "${line}")
      math(EXPR low "0x${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_3)
        math(EXPR high "0x${CMAKE_MATCH_3}")
      else()
        set(high ${low})
      endif()
    endif()
    math(EXPR next "${last} + 1")
    if(low EQUAL next)
      set(last ${high})
      continue()
    endif()
    if(NOT first STREQUAL "")
      math(EXPR first_hex "${first}" OUTPUT_FORMAT HEXADECIMAL)
      math(EXPR last_hex "${last}" OUTPUT_FORMAT HEXADECIMAL)
      string(APPEND body "    {${first_hex}, ${last_hex}},\n")
    endif()
    set(first ${low})
    set(last ${high})
  endforeach()
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${WIDTHS} by cmake/east-asian-width.cmake at build time.\n"
    "#include \"wide_ranges.h\"\n\n"
    "const WideRange wide_ranges[] = {\n${body}};\n\n"
    "const std::size_t wide_ranges_count = sizeof wide_ranges / sizeof wide_ranges[0];\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

find_file(EAST_ASIAN_WIDTH EastAsianWidth.txt PATHS /usr/share/unicode NO_DEFAULT_PATH REQUIRED)
set(EAST_ASIAN_WIDTH_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(east_asian_width_target output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DWIDTHS=${EAST_ASIAN_WIDTH} -DOUTPUT=${output} -P ${EAST_ASIAN_WIDTH_SCRIPT}
    DEPENDS ${EAST_ASIAN_WIDTH} ${EAST_ASIAN_WIDTH_SCRIPT}
    COMMENT "Generating the table of wide characters from EastAsianWidth.txt"
    VERBATIM)
endfunction()
