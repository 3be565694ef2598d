// The block classes' vector path against their byte-at-a-time path and against the
// table scanner's byte kinds: for every row of the language table, and for made-up
// class tables with every number of bytes that act, on random blocks.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "blocks.h"
#include "languages.h"
#include "table_rules.h"

namespace {

// A block of random bytes, with the bytes of the given sets made frequent.
std::vector<unsigned char> random_block(std::mt19937 &random, const std::vector<unsigned char> &likely)
{
    std::vector<unsigned char> b(BlockClasses::BLOCK);
    for (unsigned char &c : b)
        c = !likely.empty() && random() % 2 == 0 ? likely[random() % likely.size()] : static_cast<unsigned char>(random());
    return b;
}

std::uint64_t bit(std::size_t i)
{
    return std::uint64_t{1} << i;
}

TEST(Blocks, EachRowsMasksAreItsByteKinds)
{
    std::mt19937 random(11);
    for (const Language &row : languages()) {
        if (row.engine != Engine::TABLE)
            continue;
        const Rules &r = rules_of(row);
        std::vector<unsigned char> acting;
        for (int c = 0; c < 256; ++c)
            if (r.kind[c] != RUN && r.kind[c] != NAME && r.kind[c] != DIGIT)
                acting.push_back(static_cast<unsigned char>(c));
        for (int round = 0; round < 2000; ++round) {
            std::vector<unsigned char> b = random_block(random, acting);
            ByteBlock got = r.blocks.classify(b.data());
            ByteBlock bytes = r.blocks.classify_bytes(b.data());
            ASSERT_EQ(got.name, bytes.name) << row.name;
            ASSERT_EQ(got.acts, bytes.acts) << row.name;
            for (std::size_t i = 0; i < b.size(); ++i) {
                ByteKind k = r.kind[b[i]];
                ASSERT_EQ((got.name & bit(i)) != 0, k == NAME || k == DIGIT) << row.name << " byte " << int(b[i]);
                ASSERT_EQ((got.acts & bit(i)) != 0, k != RUN && k != NAME && k != DIGIT) << row.name << " byte " << int(b[i]);
            }
        }
    }
}

TEST(Blocks, AnyClassTableClassesAsItsTable)
{
    std::mt19937 random(5);
    for (std::size_t acts = 0; acts <= BlockClasses::MOST_ACTS + 4; ++acts) {
        for (std::size_t extra = 0; extra <= BlockClasses::MOST_NAME + 2; extra += 3) {
            std::array<BlockClasses::Class, 256> classes{};
            for (int c = 0; c < 256; ++c)
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80)
                    classes[c] = BlockClasses::NAME;
            std::vector<unsigned char> chosen;
            while (chosen.size() < acts + extra) {
                auto c = static_cast<unsigned char>(random() % 0x80);
                if (classes[c] == BlockClasses::ORDINARY) {
                    classes[c] = chosen.size() < acts ? BlockClasses::ACTS : BlockClasses::NAME;
                    chosen.push_back(c);
                }
            }
            if (extra == 0 && acts == 3)
                classes['x'] = BlockClasses::ACTS; // a letter that acts: the ranges cannot say so
            BlockClasses blocks;
            blocks.build(classes);
            for (int round = 0; round < 300; ++round) {
                std::vector<unsigned char> b = random_block(random, chosen);
                ByteBlock got = blocks.classify(b.data());
                for (std::size_t i = 0; i < b.size(); ++i) {
                    ASSERT_EQ((got.name & bit(i)) != 0, classes[b[i]] == BlockClasses::NAME) << acts << " acting";
                    ASSERT_EQ((got.acts & bit(i)) != 0, classes[b[i]] == BlockClasses::ACTS) << acts << " acting";
                }
            }
        }
    }
}

TEST(Blocks, NamesBeginAfterAByteOfNoNameAndAtTheBlocksStart)
{
    ByteBlock b;
    b.name = 0b1110'0110'0011;
    EXPECT_EQ(b.name_starts(), 0b0010'0010'0001u);
}

} // namespace

namespace {

// The word tables (of one slot a word, and cuckoo tables) against a plain set of the same
// words: each row's own, and a list as long as the table takes, looked up with the
// words, their prefixes and longer names, in the scanner's padded buffer.
bool in(const std::vector<std::string> &words, std::string name, Case letter_case)
{
    for (std::string w : words) {
        if (letter_case == Case::ANY) {
            for (char &c : w)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (char &c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (w == name)
            return true;
    }
    return false;
}

void check_words(const std::string &list, Case letter_case)
{
    WordTable set(list, letter_case);
    std::vector<std::string> words;
    for (std::size_t at = 0; at < list.size();) {
        std::size_t end = std::min(list.find(' ', at), list.size());
        if (end > at)
            words.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::string> names;
    for (const std::string &w : words) {
        names.push_back(w);
        names.push_back(w.substr(0, w.size() - 1));
        names.push_back(w + "s");
        std::string upper = w;
        for (char &c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        names.push_back(upper);
    }
    for (const std::string &name : names) {
        if (name.empty())
            continue;
        std::string padded = name + std::string(WordTable::READ, '\n');
        EXPECT_EQ(set.has_padded(reinterpret_cast<const unsigned char *>(padded.data()), name.size()),
                  in(words, name, letter_case))
            << name;
    }
}

TEST(Words, TableWordSetsFindTheirWordsAndNothingElse)
{
    for (const Language &row : languages())
        check_words(std::string(row.words), row.letter_case);
    std::string many;
    for (int i = 0; i < 900; ++i)
        many += "w" + std::to_string(i * 7919 % 100000) + "_x ";
    check_words(many, Case::EXACT);
    check_words(many, Case::ANY);
}

} // namespace
