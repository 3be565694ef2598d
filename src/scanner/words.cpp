// The reserved-word tables: a seed is sought under which every word hashes to a slot
// of its own; the table grows when many seeds fail.
#include "words.h"

namespace {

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

WordList::WordList(Case letter_case, std::initializer_list<std::span<const std::string_view>> lists)
    : fold(letter_case == Case::ANY ? 0x2020202020202020u : 0)
{
    std::vector<Key> keys;
    for (std::span<const std::string_view> list : lists)
        for (std::string_view w : list) {
            unsigned char padded[READ] = {};
            std::memcpy(padded, w.data(), w.size());
            keys.push_back(key(padded, w.size()));
            wide = wide || w.size() > 8;
        }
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
            if (slot.size != 0 && (slot.low != k.low || slot.high != k.high || slot.size != k.size)) {
                placed = false;
                break;
            }
            slot = k;
        }
        if (placed)
            return;
    }
}
