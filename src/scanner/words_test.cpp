// The reserved-word tables: every word of a list is found, in any letter case when
// the list is of any case, and nothing else is: no prefix, no longer name, no other case.
#include <gtest/gtest.h>

#include <string>

#include "words.h"

namespace {

constexpr std::string_view FIRST[] = {"int", "if", "atomic_array", "do", "continue", "x_1"};
constexpr std::string_view SECOND[] = {"class", "in"};

const WordTable exact{"int if atomic_array do continue x_1 class in", Case::EXACT};
const WordTable any{"int if atomic_array do continue x_1", Case::ANY};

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

namespace {

// In the scanner's buffer a name is followed by other bytes, which the look-up reads
// (16 from the name's start: the texts are padded for it) but must not weigh.
TEST(Words, APaddedNameIsOnlyItsOwnBytes)
{
    const auto *text = reinterpret_cast<const unsigned char *>("integer continued atomic_arrays IF(x) in_                                ");
    EXPECT_TRUE(exact.has_padded(text, 3));        // "int" of "integer"
    EXPECT_FALSE(exact.has_padded(text, 7));       // "integer"
    EXPECT_TRUE(exact.has_padded(text + 8, 8));    // "continue" of "continued"
    EXPECT_FALSE(exact.has_padded(text + 8, 9));   // "continued"
    EXPECT_TRUE(exact.has_padded(text + 18, 12));  // "atomic_array"
    EXPECT_FALSE(exact.has_padded(text + 18, 13)); // "atomic_arrays"
    EXPECT_FALSE(exact.has_padded(text + 32, 2));  // "IF"
    EXPECT_TRUE(any.has_padded(text + 32, 2));
    EXPECT_TRUE(exact.has_padded(text + 38, 2));   // "in" of "in_"
    EXPECT_FALSE(exact.has_padded(text + 38, 3));  // "in_"
}

} // namespace

namespace {

// A list whose words all fit in 8 bytes is looked up by a name's first 8 bytes and its size.
TEST(Words, ANarrowListTellsLongerNames)
{
    const WordTable narrow{"int continue do unsigned", Case::EXACT};
    const auto *text = reinterpret_cast<const unsigned char *>("continued unsigned_ints do_                                ");
    EXPECT_TRUE(narrow.has_padded(text, 8));
    EXPECT_FALSE(narrow.has_padded(text, 9));
    EXPECT_TRUE(narrow.has_padded(text + 10, 8));
    EXPECT_FALSE(narrow.has_padded(text + 10, 13));
    EXPECT_TRUE(narrow.has_padded(text + 24, 2));
    EXPECT_FALSE(narrow.has_padded(text + 24, 3));
    for (const char *name : {"in", "ints", "Int", "unsigne", "doo"})
        EXPECT_FALSE(narrow.has(name)) << name;
}

} // namespace
