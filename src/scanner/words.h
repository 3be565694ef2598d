// Reserved-word lists of the rule file's languages: a name the scanner has read whole
// is looked up in the list of its language, a hash table made at the list's first
// use in which every word has a slot of its own, so that a look-up is one hash and one
// compare with no branch on the name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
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

class WordList {
  public:
    static constexpr std::size_t LONGEST = 15; // longer than every reserved word
    static constexpr std::size_t READ = 16;    // bytes a look-up reads from a name's start

    // Every word is at most READ bytes long; has finds those of at most LONGEST, as
    // the rule file's words all are, has_padded every one.
    WordList(Case letter_case, std::initializer_list<std::span<const std::string_view>> lists);

    // Whether the name is one of the words (in any letter case, for a list of any case).
    bool has(std::string_view name) const
    {
        if (name.size() > LONGEST)
            return false;
        unsigned char padded[READ] = {};
        std::memcpy(padded, name.data(), name.size());
        return has_padded(padded, name.size());
    }

    // The same for a name that may be read READ bytes from its start, as in the
    // scanner's buffer, whatever its size.
    bool has_padded(const unsigned char *name, std::size_t size) const
    {
        if (!wide) // no word is longer than 8 bytes: the name's first 8 tell
            return has_narrow(name, size);
        Key k = key(name, size);
        const Key &slot = slots[slot_of(k, seed, bits)];
        return ((slot.low ^ k.low) | (slot.high ^ k.high) | (slot.size ^ k.size)) == 0;
    }

  private:
    bool has_narrow(const unsigned char *name, std::size_t size) const
    {
        std::uint64_t low = name_half(name, size, fold);
        const Key &slot = slots[slot_of({low, 0, size}, seed, bits)];
        return ((slot.low ^ low) | (slot.size ^ size)) == 0;
    }

    using Key = NameKey;
    std::vector<Key> slots;
    std::uint64_t seed = 0;
    unsigned bits = 0;      // the table has 2^bits slots
    std::uint64_t fold = 0; // the case bit of every byte, for a list of any case
    bool wide = false;      // a word is longer than 8 bytes

    Key key(const unsigned char *name, std::size_t size) const
    {
        return name_key(name, size, fold);
    }

    static std::size_t slot_of(const Key &k, std::uint64_t seed, unsigned bits)
    {
        std::uint64_t mixed = k.low ^ ((k.high << 29) | (k.high >> 35)) ^ k.size;
        return static_cast<std::size_t>((mixed * seed) >> (64 - bits));
    }
};
