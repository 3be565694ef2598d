# The character of each standard glyph name, generated at build time from the Adobe
# Glyph List and its list for the dingbats font (glyphlist.txt and zapfdingbats.txt,
# Debian package aglfn) and never committed.
#
# Included by a CMakeLists.txt, it defines glyph_unicode_target(output). Run with
# cmake -DGLYPHLIST=... -DDINGBATS_LIST=... -DOUTPUT=... -P, it writes the table: the names in strcmp
# order, each with its code point, the names held in one string (offsets, not
# pointers, so that the table needs no relocation). Names of a sequence of code
# points are left out.
if(CMAKE_SCRIPT_MODE_FILE)
  set(entries "")
  foreach(list IN ITEMS "${GLYPHLIST}" "${DINGBATS_LIST}")
    file(STRINGS "${list}" lines REGEX "^[A-Za-z0-9_.]+;[0-9A-F]+$")
    # A semicolon would split CMake's lists, and a space sorts before every character of a name.
    foreach(line IN LISTS lines)
      string(REPLACE ";" " " entry "${line}")
      list(APPEND entries "${entry}")
    endforeach()
  endforeach()
  list(SORT entries)
  set(names "")
  set(rows "")
  set(offset 0)
  foreach(entry IN LISTS entries)
    string(REGEX MATCH "^([^ ]+) ([0-9A-F]+)$" fields "${entry}")
    string(APPEND names "    \"${CMAKE_MATCH_1}\\0\"\n")
    string(APPEND rows "    {${offset}, 0x${CMAKE_MATCH_2}},\n")
    string(LENGTH "${CMAKE_MATCH_1}" length)
    math(EXPR offset "${offset} + ${length} + 1")
  endforeach()
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${GLYPHLIST} and ${DINGBATS_LIST} by cmake/glyph-unicode.cmake at build time.\n"
    "#include \"glyph_unicode.h\"\n\n"
    "const char glyph_unicode_names[] =\n${names};\n\n"
    "const GlyphUnicode glyph_unicode[] = {\n${rows}};\n\n"
    "const std::size_t glyph_unicode_count = sizeof glyph_unicode / sizeof glyph_unicode[0];\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

find_file(DINGBATS_LIST zapfdingbats.txt PATHS /usr/share/aglfn NO_DEFAULT_PATH REQUIRED)
set(GLYPH_UNICODE_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# GLYPHLIST is found by glyph-names.cmake.
function(glyph_unicode_target output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DGLYPHLIST=${GLYPHLIST} -DDINGBATS_LIST=${DINGBATS_LIST} -DOUTPUT=${output}
            -P ${GLYPH_UNICODE_SCRIPT}
    DEPENDS ${GLYPHLIST} ${DINGBATS_LIST} ${GLYPH_UNICODE_SCRIPT}
    COMMENT "Generating the glyph names' characters from the Adobe Glyph List"
    VERBATIM)
endfunction()
