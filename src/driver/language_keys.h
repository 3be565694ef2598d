// The words of a language file for the values of an entry's fields: read by
// language_file.cpp, written by show_language.cpp. Each table is in the order of its
// enumeration (languages.h).
#pragma once

#include <string_view>

#include "../scanner/languages.h"

constexpr std::string_view delimiter_names[] = {"text", "levels", "hashes", "paren", "heredoc", "quote-like"};
constexpr std::string_view where_names[] = {"anywhere", "line-start", "word-start", "command-start", "operand",
                                             "recipe"};
constexpr std::string_view case_names[] = {"exact", "any"};

struct FlagName {
    unsigned flag;
    std::string_view name;
};
constexpr FlagName flag_names[] = {{C_PREPROCESSOR, "c-preprocessor"},
                                   {DIGIT_SEPARATORS, "digit-separators"},
                                   {BACKSLASH_ESCAPES, "backslash-escapes"},
                                   {PUNCTUATION_VARIABLES, "punctuation-variables"},
                                   {COMMAND_WORDS, "command-words"},
                                   {METHOD_NAMES, "method-names"},
                                   {LIFETIMES, "lifetimes"}};

// What a language file may hold, beyond which the scanner does not look.
constexpr std::size_t MOST_COMMENTS = std::tuple_size_v<decltype(Language::comments)>;
constexpr std::size_t MOST_STRINGS = std::tuple_size_v<decltype(Language::strings)>;
constexpr std::size_t LONGEST_DELIMITER_TEXT = 32; // an opener or closer
constexpr std::size_t LONGEST_FILE_WORD = 64;      // a reserved word
