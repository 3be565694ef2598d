// The skip loops' vector path against their byte-at-a-time path, on random buffers
// with the stop bytes at every offset of a vector, and at the buffer's end.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "skip.h"

namespace {

using Stops = StopSet<'\n', '\t', '\f', '(', ')', '\\', '*', '/', '<', '>'>;

// A buffer laid out as the scanner's: text, the newline that ends it, then slack.
std::vector<unsigned char> buffer_of(const std::vector<unsigned char> &text)
{
    std::vector<unsigned char> b(text);
    b.push_back('\n');
    b.resize(b.size() + SKIP_SLACK, 'x');
    return b;
}

TEST(Skip, VectorFindsTheFirstStopByteAsTheByteLoopDoes)
{
    std::mt19937 random(7);
    const unsigned char stops[] = {'\n', '\t', '\f', '(', ')', '\\', '*', '/', '<', '>'};
    for (int round = 0; round < 20000; ++round) {
        std::vector<unsigned char> text(random() % 100);
        for (unsigned char &c : text) {
            c = static_cast<unsigned char>(random());
            if (std::memchr(stops, c, sizeof stops) != nullptr)
                c = 'a'; // stop bytes only where placed below
        }
        if (!text.empty() && random() % 2 == 0)
            text[random() % text.size()] = stops[random() % sizeof stops];
        std::vector<unsigned char> b = buffer_of(text);
        const unsigned char *expected = Stops::skip_bytes(b.data());
        ASSERT_EQ(Stops::skip_vector(b.data()), expected) << "round " << round;
        ASSERT_TRUE(std::memchr(stops, *expected, sizeof stops) != nullptr);
    }
}

// Inside a C block comment "*" and "/" stop only before "/", "*" or the newline that
// may be the buffer's end; the random text is thick with them.
TEST(Skip, CommentStopsAtPairsAsTheByteLoopDoes)
{
    using Comment = CommentStopSet<'\n', '\t', '\\', '<'>;
    std::mt19937 random(11);
    const unsigned char pieces[] = {'*', '/', '*', '/', '\n', '\t', '\\', '<', 'a', ' '};
    for (int round = 0; round < 20000; ++round) {
        std::vector<unsigned char> text(random() % 100);
        for (unsigned char &c : text)
            c = random() % 4 == 0 ? pieces[random() % sizeof pieces] : 'a';
        std::vector<unsigned char> b = buffer_of(text);
        for (std::size_t from = 0; from < text.size(); from += 1 + random() % 7) {
            const unsigned char *expected = Comment::skip_bytes(b.data() + from);
            ASSERT_EQ(Comment::skip_vector(b.data() + from), expected) << "round " << round;
            const unsigned char *p = b.data() + from;
            for (; p < expected; ++p) // what it passed is no pair and no stop
                ASSERT_FALSE(std::strchr("\n\t\\<", *p) != nullptr ||
                             (*p == '*' && (p[1] == '/' || p[1] == '\n')) ||
                             (*p == '/' && (p[1] == '*' || p[1] == '/' || p[1] == '\n')));
        }
    }
    const char *line = "a * b / c ** d */ e";
    std::vector<unsigned char> b = buffer_of(std::vector<unsigned char>(line, line + std::strlen(line)));
    EXPECT_EQ(Comment::skip(b.data()), b.data() + 15); // the "*" of "*/"
}

TEST(Skip, NameEndFoundAsByByte)
{
    std::mt19937 random(11);
    const char pieces[] = "azAZ09_ \n-(`@[{/:\x7f\x80\xe1\xff";
    for (int round = 0; round < 20000; ++round) {
        std::vector<unsigned char> text(random() % 60);
        for (unsigned char &c : text)
            c = random() % 4 == 0 ? static_cast<unsigned char>(pieces[random() % (sizeof pieces - 1)])
                                  : static_cast<unsigned char>('a' + random() % 26);
        std::vector<unsigned char> b = buffer_of(text);
        ASSERT_EQ(NameEnd::skip_vector(b.data()), NameEnd::skip_bytes(b.data())) << "round " << round;
    }
}

TEST(Skip, StopsAtTheBufferEnd)
{
    std::vector<unsigned char> b = buffer_of(std::vector<unsigned char>(70, 'a'));
    EXPECT_EQ(Stops::skip(b.data()), b.data() + 70);
    EXPECT_EQ(StopSet<'\n'>::skip(b.data() + 70), b.data() + 70);
}

TEST(Skip, TakesEveryOtherByteValue)
{
    std::vector<unsigned char> text;
    for (int c = 0; c < 256; ++c)
        if (c != '\n')
            text.push_back(static_cast<unsigned char>(c));
    std::vector<unsigned char> b = buffer_of(text);
    EXPECT_EQ(StopSet<'\n'>::skip(b.data()), b.data() + text.size());
}

} // namespace
