# The table of standard glyph names by code point, generated at build time from the
# Adobe Glyph List (glyphlist.txt, Debian package aglfn) and never committed.
#
# Included by a CMakeLists.txt, it defines glyph_names_target(output). Run with
# cmake -DGLYPHLIST=... -DOUTPUT=... -P, it writes the table: the code points above
# U+00FF that the list names, in ascending order, each with its names ("/Delta
# /increment"), as the writer puts them into a glyph call. Lines that name a
# sequence of code points, and the list's comments, are left out.
if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS "${GLYPHLIST}" lines REGEX "^[A-Za-z0-9_.]+;[0-9A-F][0-9A-F][0-9A-F][0-9A-F]$")
  set(keyed "")
  foreach(line IN LISTS lines)
    string(REPLACE ";" "=" entry "${line}")
    string(REGEX REPLACE "^(.*)=(.*)$" "\\2 \\1" entry "${entry}")
    string(SUBSTRING "${entry}" 0 4 code)
    if(code STRGREATER "00FF")
      list(APPEND keyed "${entry}")
    endif()
  endforeach()
  # Four upper-case hex digits sort as the numbers do.
  list(SORT keyed)
  set(body "")
  set(current "")
  set(names "")
  foreach(entry IN LISTS keyed ITEMS END)
    string(SUBSTRING "${entry}" 0 4 code)
    if(NOT code STREQUAL current AND NOT current STREQUAL "")
      string(APPEND body "    {0x${current}, \"${names}\"},\n")
      set(names "")
    endif()
    if(entry STREQUAL "END")
      break()
    endif()
    string(SUBSTRING "${entry}" 5 -1 name)
    if(names STREQUAL "")
      set(names "/${name}")
    else()
      string(APPEND names " /${name}")
    endif()
    set(current "${code}")
  endforeach()
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${GLYPHLIST} by cmake/glyph-names.cmake at build time.\n"
    "#include \"glyph_names.h\"\n\n"
    "const GlyphNames glyph_names[] = {\n${body}};\n\n"
    "const std::size_t glyph_names_count = sizeof glyph_names / sizeof glyph_names[0];\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

find_file(GLYPHLIST glyphlist.txt PATHS /usr/share/aglfn NO_DEFAULT_PATH REQUIRED)
set(GLYPH_NAMES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(glyph_names_target output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DGLYPHLIST=${GLYPHLIST} -DOUTPUT=${output} -P ${GLYPH_NAMES_SCRIPT}
    DEPENDS ${GLYPHLIST} ${GLYPH_NAMES_SCRIPT}
    COMMENT "Generating the glyph name table from the Adobe Glyph List"
    VERBATIM)
endfunction()
