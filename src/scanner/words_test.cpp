// The reserved-word tables: every word of a list is found, in any letter case when
// the list is of any case, and nothing else is: no prefix, no longer name, no other case.
#include <gtest/gtest.h>

#include <string>

#include "words.h"

namespace {

constexpr std::string_view FIRST[] = {"int", "if", "atomic_array", "do", "continue", "x_1"};
constexpr std::string_view SECOND[] = {"class", "in"};

constexpr WordList exact{Case::EXACT, {FIRST, SECOND}};
constexpr WordList any{Case::ANY, {FIRST}};

TEST(Words, EveryWordOfEveryListIsFound)
{
    for (std::string_view w : FIRST) {
        EXPECT_TRUE(exact.has(w)) << w;
        EXPECT_TRUE(any.has(w)) << w;
    }
    for (std::string_view w : SECOND)
        EXPECT_TRUE(exact.has(w)) << w;
    EXPECT_FALSE(any.has("class"));
}

TEST(Words, OnlyWholeWordsInTheirCase)
{
    for (const char *name : {"i", "in_", "ints", "integer", "nt", "If", "IF", "iF", "dO", "class_", "continu",
                             "continues", "atomic", "atomic_arra", "x1", "x_2", "_if", "abcdefghijklmnopq"})
        EXPECT_FALSE(exact.has(name)) << name;
    for (const char *name : {"IF", "If", "iF", "ATOMIC_ARRAY", "Atomic_Array", "Continue", "X_1"})
        EXPECT_TRUE(any.has(name)) << name;
    // The underscore has no other case: no letter stands for it.
    for (const char *name : {"atomicxarray", "atomicXarray", "xA1", "IN"})
        EXPECT_FALSE(any.has(name)) << name;
}

} // namespace
