// Reserved-word tables, one type for every language: a name the scanner has read
// whole is looked up in its language's table. A table of few short words gives every
// word a slot of its own under a seed sought when it is made, so that a look-up is one
// hash and one compare with no branch on the name; a larger one is a cuckoo table,
// each word in one of two slots, and its few words past 16 bytes are searched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

enum class Case { EXACT, ANY };

// A name of up to 16 bytes as a key of the word tables: two 8-byte halves with the
// bytes past its end masked off and, with fold (the case bit of every byte) for words
// of any case, upper-case letters as lower case; no other name byte changes into a
// letter. 16 bytes from the name's start are read; no branch is taken.
struct NameKey {
    std::uint64_t low = 0, high = 0;
    std::uint64_t size = 0; // the name's size; 0: an empty slot
};

inline std::uint64_t name_half(const void *bytes, std::size_t size, std::uint64_t fold)
{
    static constexpr std::uint64_t masks[9] = {
        0, 0xff, 0xffff, 0xffffff, 0xffffffff, 0xffffffffff, 0xffffffffffff, 0xffffffffffffff, ~std::uint64_t{0}};
    std::uint64_t half;
    std::memcpy(&half, bytes, 8);
    return (half | fold) & masks[size < 8 ? size : 8];
}

inline NameKey name_key(const void *bytes, std::size_t size, std::uint64_t fold)
{
    std::size_t held = size < 16 ? size : 16;
    return {name_half(bytes, held, fold), name_half(static_cast<const char *>(bytes) + 8, held > 8 ? held - 8 : 0, fold),
            size};
}

class WordTable {
  public:
    static constexpr std::size_t READ = 16; // bytes a look-up reads from a name's start

    WordTable() = default;
    // The space-separated words of a language.
    WordTable(std::string_view words, Case letter_case);

    // The longest word's size: a longer name is none.
    std::size_t longest() const { return longest_word; }

    // Whether the name is one of the words (in any letter case, for a table of any case).
    bool has(std::string_view name) const
    {
        unsigned char padded[READ] = {};
        std::memcpy(padded, name.data(), name.size() < READ ? name.size() : READ);
        return name.size() <= READ ? has_padded(padded, name.size()) : has_long(name);
    }

    // The same for a name that may be read READ bytes from its start, as in the
    // scanner's buffer, whatever its size. Inlined into the scanners' name rows.
    [[gnu::always_inline]] bool has_padded(const unsigned char *name, std::size_t size) const
    {
        if (one_slot) [[likely]] {
            if (!wide) // no word is longer than 8 bytes: the name's first 8 tell
                return has_narrow(name, size);
            Key k = key(name, size);
            return same(slots[slot_of(k, seed, bits)], k);
        }
        if (size - 1 >= READ) [[unlikely]] // also the empty name, which is no word
            return has_long({reinterpret_cast<const char *>(name), size});
        Key k = key(name, size);
        return (same(slots[first(k)], k) | same(slots[second(k)], k)) || (!spill.empty() && has_spilled(k));
    }

  private:
    using Key = NameKey;
    std::vector<Key> slots;
    std::uint64_t fold = 0; // the case bit of every byte, for a table of any case
    std::size_t longest_word = 0;
    bool one_slot = true;
    // One slot a word: the seed found for the words, 2^bits slots; whether a word is
    // longer than 8 bytes.
    std::uint64_t seed = 0;
    unsigned bits = 0;
    bool wide = false;
    // The cuckoo table: slots.size() - 1 as a mask; what it could not place, and the
    // words longer than READ.
    std::size_t slot_mask = 0;
    std::vector<Key> spill;
    std::vector<std::string_view> long_words;

    Key key(const unsigned char *name, std::size_t size) const { return name_key(name, size, fold); }

    static bool same(const Key &a, const Key &b)
    {
        return ((a.low ^ b.low) | (a.high ^ b.high) | (a.size ^ b.size)) == 0;
    }

    bool has_narrow(const unsigned char *name, std::size_t size) const
    {
        std::uint64_t low = name_half(name, size, fold);
        const Key &slot = slots[slot_of({low, 0, size}, seed, bits)];
        return ((slot.low ^ low) | (slot.size ^ size)) == 0;
    }

    static std::size_t slot_of(const Key &k, std::uint64_t seed, unsigned bits)
    {
        std::uint64_t mixed = k.low ^ ((k.high << 29) | (k.high >> 35)) ^ k.size;
        return static_cast<std::size_t>((mixed * seed) >> (64 - bits));
    }

    static std::uint64_t mix(const Key &k) { return k.low ^ (k.high * 31) ^ k.size; }

    std::size_t first(const Key &k) const
    {
        return static_cast<std::size_t>((mix(k) * 0x9e3779b97f4a7c15u) >> 52) & slot_mask;
    }

    std::size_t second(const Key &k) const
    {
        return static_cast<std::size_t>((mix(k) * 0xc2b2ae3d27d4eb4fu) >> 40) & slot_mask;
    }

    void seed_one_slot(const std::vector<Key> &keys);
    void place(Key k);
    bool has_long(std::string_view name) const;
    bool has_spilled(const Key &k) const;
};
