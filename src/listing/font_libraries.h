// HarfBuzz (with its subsetter) and fontconfig, loaded when a PDF first needs them
// rather than linked: a run that writes PostScript neither links nor loads them.
// The functions are declared from the libraries' own headers.
#pragma once

#include <fontconfig/fontconfig.h>
#include <hb-subset.h>
#include <hb.h>

// Each list is the single source for its library: passed FONT_LIBRARY_POINTER it declares one
// struct member per name, and passed FONT_LIBRARY_BIND it yields one dlsym lookup per name, so
// table and loader cannot drift apart. Entries have no separators, so the macro given as F must
// supply its own punctuation. A function has to be listed here before FontFile can call it through
// the table. Every name is mandatory: if the loaded library lacks one, the whole load fails and
// harfbuzz() gives nullptr, even to callers that would not use that function.
#define HARFBUZZ_FUNCTIONS(F)                                                                                          \
    F(hb_blob_create_from_file_or_fail)                                                                                \
    F(hb_blob_destroy)                                                                                                 \
    F(hb_blob_get_data)                                                                                                \
    F(hb_face_create)                                                                                                  \
    F(hb_face_create_for_tables)                                                                                       \
    F(hb_face_destroy)                                                                                                 \
    F(hb_face_get_glyph_count)                                                                                         \
    F(hb_face_get_upem)                                                                                                \
    F(hb_face_reference)                                                                                               \
    F(hb_face_reference_blob)                                                                                          \
    F(hb_face_reference_table)                                                                                         \
    F(hb_font_create)                                                                                                  \
    F(hb_font_destroy)                                                                                                 \
    F(hb_font_get_glyph_from_name)                                                                                     \
    F(hb_font_get_glyph_h_advance)                                                                                     \
    F(hb_font_get_nominal_glyph)                                                                                       \
    F(hb_ot_metrics_get_position)                                                                                      \
    F(hb_set_add)                                                                                                      \
    F(hb_style_get_value)                                                                                              \
    F(hb_subset_input_create_or_fail)                                                                                  \
    F(hb_subset_input_destroy)                                                                                         \
    F(hb_subset_input_glyph_set)                                                                                       \
    F(hb_subset_input_set)                                                                                             \
    F(hb_subset_input_set_flags)                                                                                       \
    F(hb_subset_or_fail)

// Names are looked up in this order and the first one missing ends the binding: without
// FcFontSort, for example, the diagnostic ends in "no FcFontSort" and the members after it stay
// null. That partly filled table is not handed out, since fontconfig() then returns nullptr.
#define FONTCONFIG_FUNCTIONS(F)                                                                                        \
    F(FcCharSetAddChar)                                                                                                \
    F(FcCharSetCreate)                                                                                                 \
    F(FcCharSetDestroy)                                                                                                \
    F(FcCharSetHasChar)                                                                                                \
    F(FcConfigDestroy)                                                                                                 \
    F(FcConfigSubstitute)                                                                                              \
    F(FcDefaultSubstitute)                                                                                             \
    F(FcFontMatch)                                                                                                     \
    F(FcFontSetDestroy)                                                                                                \
    F(FcFontSort)                                                                                                      \
    F(FcInitLoadConfigAndFonts)                                                                                        \
    F(FcPatternAddBool)                                                                                                \
    F(FcPatternAddCharSet)                                                                                             \
    F(FcPatternAddString)                                                                                              \
    F(FcPatternCreate)                                                                                                 \
    F(FcPatternDestroy)                                                                                                \
    F(FcPatternGetBool)                                                                                                \
    F(FcPatternGetCharSet)                                                                                             \
    F(FcPatternGetInteger)                                                                                             \
    F(FcPatternGetString)                                                                                              \
    F(FcPatternReference)

// The operand of decltype is not evaluated, so naming the function here takes its type from the
// header without creating a reference the linker must resolve. The :: is needed because the member
// has the function's own name: hb_set_add becomes "decltype(&::hb_set_add) hb_set_add;". The
// semicolon belongs to the macro, as the lists add none.
#define FONT_LIBRARY_POINTER(name) decltype(&::name) name;

// The members have no initialisers, so an instance is usable only once load() has filled it. The
// one instance is a function's static, which starts zeroed and lasts until the program ends;
// FontFile relies on that, keeping a reference to the table and calling through it as late as its
// destructor.
struct HarfBuzz {
    // Since members are named like the functions, a call such as hb.hb_blob_destroy(blob) reads
    // like a direct one.
    HARFBUZZ_FUNCTIONS(FONT_LIBRARY_POINTER)
};

// Filled in the initialiser of a static in fontconfig(), so the lookups run once and later calls
// get the same result, a failure included.
struct Fontconfig {
    FONTCONFIG_FUNCTIONS(FONT_LIBRARY_POINTER)
};

// HarfBuzz's functions, loaded on the first call from any thread; nullptr when the
// library or one of its functions is missing. harfbuzz_reported, called where the
// program's diagnostics are in order, also reports that in one line, once.
const HarfBuzz *harfbuzz();
// It shares one load with harfbuzz(), whose failure text is kept, so the report still comes if an
// earlier harfbuzz() call was the one that failed. A failed load is not tried again.
const HarfBuzz *harfbuzz_reported();
// Fontconfig's functions, loaded on the first call; nullptr, after a one-line
// diagnostic on the first call, when the library or one of its functions is missing.
const Fontconfig *fontconfig();
