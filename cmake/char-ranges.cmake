# Tables of characters by a property of the Unicode Character Database (Debian package
# unicode-data), generated at build time and never committed: the characters that show
# nothing (Default_Ignorable_Code_Point), the combining marks (general categories Mn
# and Me) and the characters that take two cells (East Asian Wide and Fullwidth).
#
# Included by a CMakeLists.txt, it defines char_ranges_target(output source values
# name). Run with cmake -DSOURCE=... -DVALUES=... -DNAME=... -DOUTPUT=... -P, it writes
# the table NAME: the ranges of the characters whose property in SOURCE matches the
# regular expression VALUES, ascending, adjacent ranges joined.
if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS "${SOURCE}" lines REGEX "^[0-9A-F.]+ *; *(${VALUES}) ")
  # Zero-padded, the ranges sort as text; the files list them by value, not by code.
  set(ranges "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([0-9A-F]+)(\\.\\.([0-9A-F]+))?" range "${line}")
    set(low "${CMAKE_MATCH_1}")
    set(high "${CMAKE_MATCH_3}")
    if(high STREQUAL "")
      set(high "${low}")
    endif()
    string(LENGTH "${low}" n)
    math(EXPR pad "6 - ${n}")
    string(REPEAT "0" ${pad} zeros)
    list(APPEND ranges "${zeros}${low}:${high}")
  endforeach()
  list(SORT ranges)
  set(body "")
  set(first "")
  set(last -2)
  foreach(range IN LISTS ranges ITEMS "END")
    if(range STREQUAL "END")
      set(low -1)
      set(high -1)
    else()
      string(REPLACE ":" ";" pair "${range}")
      list(GET pair 0 low_hex)
      list(GET pair 1 high_hex)
      math(EXPR low "0x${low_hex}")
      math(EXPR high "0x${high_hex}")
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
    "// Generated from ${SOURCE} by cmake/char-ranges.cmake at build time.\n"
    "#include \"char_classes.h\"\n\n"
    "const CharRange ${NAME}[] = {\n${body}};\n\n"
    "const std::size_t ${NAME}_count = sizeof ${NAME} / sizeof ${NAME}[0];\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

set(CHAR_RANGES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(char_ranges_target output source values name)
  find_file(source_path_${name} ${source} PATHS /usr/share/unicode /usr/share/unicode/extracted NO_DEFAULT_PATH REQUIRED)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source_path_${name}} -DVALUES=${values} -DNAME=${name} -DOUTPUT=${output}
            -P ${CHAR_RANGES_SCRIPT}
    DEPENDS ${source_path_${name}} ${CHAR_RANGES_SCRIPT}
    COMMENT "Generating the table ${name} from ${source}"
    VERBATIM)
endfunction()
