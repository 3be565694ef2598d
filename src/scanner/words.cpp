// The reserved-word tables: for few short words a seed is sought under which every
// word hashes to a slot of its own (the table grows when many seeds fail); for more,
// cuckoo insertion into a table a quarter full or less.
#include "words.h"

#include <algorithm>

namespace {

// Tables of at most this many words of at most READ bytes give each word a slot.
constexpr std::size_t MOST_ONE_SLOT = 128;
constexpr std::size_t MOST_SLOTS = 4096; // of a cuckoo table

// The seeds tried, one after another: odd multipliers of well-mixed bits.
std::uint64_t next_seed(std::uint64_t &state)
{
    state += 0x9e3779b97f4a7c15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return (z ^ (z >> 31)) | 1;
}

} // namespace

WordTable::WordTable(std::string_view words, Case letter_case)
    : fold(letter_case == Case::ANY ? 0x2020202020202020u : 0)
{
    std::vector<std::string_view> list;
    for (std::string_view rest = words; !rest.empty();) {
        std::size_t end = std::min(rest.find(' '), rest.size());
        if (end != 0)
            list.push_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    for (std::string_view w : list)
        longest_word = std::max(longest_word, w.size());
    std::vector<Key> keys;
    for (std::string_view w : list) {
        if (w.size() > READ) {
            if (std::find(long_words.begin(), long_words.end(), w) == long_words.end())
                long_words.push_back(w);
            continue;
        }
        unsigned char padded[READ] = {};
        std::memcpy(padded, w.data(), w.size());
        keys.push_back(key(padded, w.size()));
    }
    one_slot = !list.empty() && list.size() <= MOST_ONE_SLOT && longest_word <= READ;
    if (one_slot) {
        seed_one_slot(keys);
        return;
    }
    std::size_t slots_used = 64;
    while (slots_used < 4 * list.size() && slots_used < MOST_SLOTS)
        slots_used *= 2;
    slot_mask = slots_used - 1;
    slots.assign(slots_used, Key{});
    for (const Key &k : keys)
        if (!(same(slots[first(k)], k) || same(slots[second(k)], k) || has_spilled(k)))
            place(k);
}

void WordTable::seed_one_slot(const std::vector<Key> &keys)
{
    for (const Key &k : keys)
        wide = wide || k.size > 8;
    bits = 6;
    while ((std::size_t{1} << bits) < 8 * keys.size())
        ++bits;
    std::uint64_t state = 0;
    for (int tries = 1;; ++tries) {
        if (tries % 4096 == 0)
            ++bits;
        seed = next_seed(state);
        slots.assign(std::size_t{1} << bits, Key{});
        bool placed = true;
        for (const Key &k : keys) {
            Key &slot = slots[slot_of(k, seed, bits)];
            if (slot.size != 0 && !same(slot, k)) {
                placed = false;
                break;
            }
            slot = k;
        }
        if (placed)
            return;
    }
}

// Cuckoo insertion: a word takes one of its two slots, moving the word there to its
// other slot, and so on; after many moves the word in hand is kept aside.
void WordTable::place(Key k)
{
    std::size_t slot = first(k);
    for (int moves = 0; moves < 500; ++moves) {
        std::swap(k, slots[slot]);
        if (k.size == 0)
            return;
        slot = slot == first(k) ? second(k) : first(k);
    }
    spill.push_back(k);
}

bool WordTable::has_spilled(const Key &k) const
{
    return std::any_of(spill.begin(), spill.end(), [&](const Key &s) { return same(s, k); });
}

bool WordTable::has_long(std::string_view name) const
{
    auto folded = [this](char c) { return static_cast<unsigned char>(c | (fold & 0xff)); };
    return std::any_of(long_words.begin(), long_words.end(), [&](std::string_view w) {
        return std::equal(name.begin(), name.end(), w.begin(), w.end(),
                          [&](char a, char b) { return folded(a) == folded(b); });
    });
}
