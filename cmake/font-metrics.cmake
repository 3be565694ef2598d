# The glyph widths of the 35 standard PostScript fonts, generated at build time from
# the AFM files of Debian's fonts-urw-base35 and never committed.
#
# Included by a CMakeLists.txt, it defines font_metrics_target(output). Run with
# cmake -DFONTMAP=... -DAFM_DIR=... -DOUTPUT=... -P, it writes the tables: for each
# font file named in the map, its glyphs sorted by name with their widths (1/1000 em),
# the widths of the 256 codes of its built-in encoding (.notdef's where the
# encoding has no glyph) and the glyph of each code (its place in the sorted list),
# and whether the encoding is the font's own rather than StandardEncoding; then every name the map gives, with the file's own name,
# pointing at its table. Kerning pairs are left out: the listing shows no kerning.
if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS "${FONTMAP}" map REGEX "^[A-Za-z]")
  set(body "")
  set(tables "")
  set(aliases "")
  set(index 0)
  foreach(line IN LISTS map)
    string(REGEX MATCH "^([^ ]+) ([^ ]+)$" pair "${line}")
    if(NOT pair)
      message(FATAL_ERROR "${FONTMAP}: not a pair of names: ${line}")
    endif()
    set(standard "${CMAKE_MATCH_1}")
    set(urw "${CMAKE_MATCH_2}")
    file(READ "${AFM_DIR}/${urw}.afm" afm)
    # The semicolons of the metrics lines would split CMake's lists.
    string(REPLACE ";" "," afm "${afm}")
    string(REGEX MATCHALL "\nC -?[0-9]+ , WX [0-9]+ , N [^ ]+" metrics "${afm}")
    set(glyphs "")
    set(notdef "")
    foreach(code RANGE 255)
      set(width_${code} "")
      set(name_${code} "")
    endforeach()
    foreach(entry IN LISTS metrics)
      string(REGEX MATCH "C (-?[0-9]+) , WX ([0-9]+) , N ([^ ]+)" fields "${entry}")
      set(code "${CMAKE_MATCH_1}")
      set(width "${CMAKE_MATCH_2}")
      set(name "${CMAKE_MATCH_3}")
      string(LENGTH "${name}" name_length)
      if(name_length GREATER 23)
        message(FATAL_ERROR "${urw}.afm: the glyph name ${name} is longer than GlyphWidth holds")
      endif()
      # A space sorts before every character of a glyph name, so the entries sort by name.
      list(APPEND glyphs "${name} ${width}")
      if(name STREQUAL ".notdef")
        set(notdef "${width}")
      endif()
      if(code GREATER_EQUAL 0 AND code LESS 256)
        set(width_${code} "${width}")
        set(name_${code} "${name}")
      endif()
    endforeach()
    if(notdef STREQUAL "")
      message(FATAL_ERROR "${urw}.afm: no .notdef glyph")
    endif()
    list(SORT glyphs)
    set(rows "")
    set(place 0)
    foreach(glyph IN LISTS glyphs)
      string(REGEX REPLACE " .*" "" name "${glyph}")
      set(place_of_${name} ${place})
      math(EXPR place "${place} + 1")
      string(REPLACE " " "\", " glyph "${glyph}")
      string(APPEND rows "    {\"${glyph}},\n")
    endforeach()
    set(codes "")
    set(code_glyphs "")
    foreach(code RANGE 255)
      if(width_${code} STREQUAL "")
        set(width_${code} "${notdef}")
        string(APPEND code_glyphs " NO_GLYPH,")
      else()
        string(APPEND code_glyphs " ${place_of_${name_${code}}},")
      endif()
      string(APPEND codes " ${width_${code}},")
    endforeach()
    string(FIND "${afm}" "\nEncodingScheme FontSpecific" specific)
    if(specific EQUAL -1)
      set(symbolic false)
    else()
      set(symbolic true)
    endif()
    list(LENGTH glyphs count)
    string(APPEND body "const GlyphWidth glyphs_${index}[] = {\n${rows}};\n"
                       "const std::uint16_t codes_${index}[256] = {${codes}};\n"
                       "const std::uint16_t code_glyphs_${index}[256] = {${code_glyphs}};\n\n")
    string(APPEND tables "    {\"${urw}\", glyphs_${index}, ${count}, codes_${index}, code_glyphs_${index}, ${symbolic}},\n")
    string(APPEND aliases "    {\"${standard}\", ${index}},\n    {\"${urw}\", ${index}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${FONTMAP} and the AFM files in ${AFM_DIR} by cmake/font-metrics.cmake.\n"
    "#include \"font_tables.h\"\n\n"
    "namespace {\n\n${body}} // namespace\n\n"
    "const FontTable font_tables[] = {\n${tables}};\n"
    "const std::size_t font_tables_count = sizeof font_tables / sizeof font_tables[0];\n\n"
    "const FontAlias font_aliases[] = {\n${aliases}};\n"
    "const std::size_t font_aliases_count = sizeof font_aliases / sizeof font_aliases[0];\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

set(FONTMAP ${CMAKE_CURRENT_LIST_DIR}/fontmap.txt)
find_path(AFM_DIR NimbusMonoPS-Regular.afm PATHS /usr/share/fonts/type1/urw-base35 NO_DEFAULT_PATH REQUIRED)
set(FONT_METRICS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(font_metrics_target output)
  file(STRINGS ${FONTMAP} map REGEX "^[A-Za-z]")
  set(afm_files "")
  foreach(line IN LISTS map)
    string(REGEX REPLACE "^[^ ]+ " "" urw "${line}")
    list(APPEND afm_files ${AFM_DIR}/${urw}.afm)
  endforeach()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DFONTMAP=${FONTMAP} -DAFM_DIR=${AFM_DIR} -DOUTPUT=${output} -P ${FONT_METRICS_SCRIPT}
    DEPENDS ${FONTMAP} ${FONT_METRICS_SCRIPT} ${afm_files}
    COMMENT "Generating the font width tables from the URW base 35 AFM files"
    VERBATIM)
endfunction()
