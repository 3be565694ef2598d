// intervals.cc - a set of half-open integer intervals [lo, hi) kept
// merged and sorted, with a small command loop to drive it:
//
//	add LO HI	insert an interval, merging neighbours
//	del LO HI	remove an interval, splitting as needed
//	has N		tell whether N is covered
//	show		print the set as "[lo, hi) [lo, hi) ..."
//
// Lines starting with '#' are ignored.  See http://example.org/intervals
// for the notation (the "//" in that address is not a comment).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>
#include <stdexcept>
#include "intervals.h"

#define CHECK(cond, msg) if (!(cond)) throw std::runtime_error(msg)
#define BETWEEN(x, lo, hi) ((lo) <= (x) && (x) < (hi))

namespace ivl {

/* An interval is empty when lo >= hi; empty intervals are never
 * stored.  The members are public: an Interval is a plain value. */
struct Interval {
    long lo;
    long hi;

    Interval(long l = 0, long h = 0) : lo(l), hi(h) {}
    bool empty() const { return lo >= hi; }
    bool touches(const Interval &o) const { return lo <= o.hi && o.lo <= hi; }
};

class IntervalSet {
public:
    IntervalSet() : count_(0) {}
    virtual ~IntervalSet() {}

    void add(long lo, long hi);
    void remove(long lo, long hi);
    bool contains(long n) const;
    std::string to_string() const;
    std::size_t size() const { return items_.size(); }

    friend bool operator==(const IntervalSet &a, const IntervalSet &b);

protected:
    virtual void changed() { ++count_; }

private:
    std::vector<Interval> items_;   // sorted by lo, disjoint, not touching
    unsigned long count_;           // changes made, for the statistics

    std::size_t first_not_before(long lo) const;
};

// Index of the first interval whose hi is >= lo: everything before it
// lies wholly to the left of lo.  A plain binary search.
std::size_t IntervalSet::first_not_before(long lo) const
{
    std::size_t a = 0, b = items_.size();

    while (a < b) {
        std::size_t m = a + (b - a) / 2;
        if (items_[m].hi < lo)
            a = m + 1;
        else
            b = m;
    }
    return a;
}

void IntervalSet::add(long lo, long hi)
{
    Interval in(lo, hi);

    if (in.empty())
        return;
    std::size_t i = first_not_before(lo);
    std::size_t j = i;
    while (j < items_.size() && items_[j].touches(in)) {
        if (items_[j].lo < in.lo)
            in.lo = items_[j].lo;
        if (items_[j].hi > in.hi)
            in.hi = items_[j].hi;
        ++j;
    }
    items_.erase(items_.begin() + i, items_.begin() + j);
    items_.insert(items_.begin() + i, in);
    changed();
}

void IntervalSet::remove(long lo, long hi)
{
    if (lo >= hi)
        return;
    std::vector<Interval> kept;
    kept.reserve(items_.size() + 1);
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const Interval &it = items_[k];
        if (it.hi <= lo || hi <= it.lo) {       // no overlap: keep whole
            kept.push_back(it);
            continue;
        }
        if (it.lo < lo)                         // left part survives
            kept.push_back(Interval(it.lo, lo));
        if (hi < it.hi)                         // right part survives
            kept.push_back(Interval(hi, it.hi));
    }
    items_.swap(kept);
    this->changed();
}

bool IntervalSet::contains(long n) const
{
    std::size_t i = first_not_before(n);
    return i < items_.size() && BETWEEN(n, items_[i].lo, items_[i].hi);
}

std::string IntervalSet::to_string() const
{
    std::string out;
    char buf[64];

    for (std::size_t k = 0; k < items_.size(); ++k) {
        std::snprintf(buf, sizeof buf, "%s[%ld, %ld)",
                      k ? " " : "", items_[k].lo, items_[k].hi);
        out += buf;
    }
    return out.empty() ? "(empty)" : out;
}

bool operator==(const IntervalSet &a, const IntervalSet &b)
{
    if (a.items_.size() != b.items_.size())
        return false;
    for (std::size_t k = 0; k < a.items_.size(); ++k)
        if (a.items_[k].lo != b.items_[k].lo || a.items_[k].hi != b.items_[k].hi)
            return false;
    return true;
}

} // namespace ivl

// ---------------------------------------------------------------------
// The command loop.

namespace {

template <class T>
inline T clamp_to(T v, T lo, T hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Split a line into at most max words separated by blanks or tabs.
// Returns the number found; the line is changed in place.
int split(char *line, char **words, int max)
{
    int n = 0;
    char *p = line;

    for (;;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p == '\0' || *p == '\n' || n == max)
            break;
        words[n++] = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\n')
            ++p;
        if (*p)
            *p++ = '\0';
    }
    return n;
}

long number(const char *s)
{
    char *end;
    long v = std::strtol(s, &end, 10);
    CHECK(*s != '\0' && *end == '\0', std::string("not a number: '") + s + "'");
    return clamp_to(v, -1000000000L, 1000000000L);
}

void run(FILE *in, ivl::IntervalSet &set)
{
    char line[512];
    char *w[4];
    int lineno = 0;

    while (std::fgets(line, sizeof line, in) != 0) {
        ++lineno;
        if (line[0] == '#')
            continue;
        int n = split(line, w, 4);
        if (n == 0)
            continue;
        try {
            if (std::strcmp(w[0], "add") == 0 && n == 3)
                set.add(number(w[1]), number(w[2]));
            else if (std::strcmp(w[0], "del") == 0 && n == 3)
                set.remove(number(w[1]), number(w[2]));
            else if (std::strcmp(w[0], "has") == 0 && n == 2)
                std::printf("%s\n", set.contains(number(w[1])) ? "yes" : "no");
            else if (std::strcmp(w[0], "show") == 0 && n == 1)
                std::printf("%s\n", set.to_string().c_str());
            else
                throw std::runtime_error("unknown command \"" + std::string(w[0]) + "\"");
        } catch (const std::exception &e) {
            std::fprintf(stderr, "line %d: %s\n", lineno, e.what());
        }
    }
}

} // namespace

//* The self-test: a few sets built two ways must compare equal. */
static bool self_test()
{
    ivl::IntervalSet a, b;

    a.add(1, 5); a.add(10, 20); a.add(5, 10);       // merges to [1, 20)
    b.add(1, 20);
    if (!(a == b))
        return false;
    a.remove(3, 4);                                 // [1, 3) [4, 20)
    if (a.size() != 2 || a.contains(3) || !a.contains(4))
        return false;
    ivl::IntervalSet *c = new ivl::IntervalSet;
    c->add(0, 1);
    bool ok = c->contains(0) && !c->contains(1);
    delete c;
    return ok;
}

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "-t") == 0) {
        bool ok = self_test();
        std::puts(ok ? "self-test passed" : "self-test FAILED");
        return ok ? 0 : 1;
    }

    FILE *in = stdin;
    if (argc > 1) {
        in = std::fopen(argv[1], "r");
        if (in == 0) {
            std::perror(argv[1]);
            return 2;
        }
    }
    try {
        ivl::IntervalSet set;
        run(in, set);
    } catch (const std::bad_alloc &) {
        std::fputs("out of memory\n", stderr);
        return 3;
    }
    if (in != stdin)
        std::fclose(in);
    return 0;
}
