// Reserved-word lists: a name the scanner has read whole is looked up in the list of
// its language, in a hash table built when the program is compiled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

enum class Case { EXACT, ANY };

class WordList {
  public:
    static constexpr std::size_t LONGEST = 15; // longer than every reserved word

    // Every word holds name characters only and is at most LONGEST bytes long.
    constexpr WordList(Case letter_case, std::initializer_list<std::span<const std::string_view>> lists)
        : any_case(letter_case == Case::ANY)
    {
        std::size_t count = 0;
        for (std::span<const std::string_view> list : lists)
            for (std::string_view w : list) {
                std::size_t slot = hash(w);
                while (table[slot] != 0)
                    slot = (slot + 1) % SLOTS;
                words[count] = w;
                table[slot] = static_cast<std::uint8_t>(++count);
            }
    }

    // Whether the name is one of the words (in any letter case, for a list of any case).
    constexpr bool has(std::string_view name) const
    {
        if (name.size() > LONGEST)
            return false;
        for (std::size_t slot = hash(name);; slot = (slot + 1) % SLOTS) {
            if (table[slot] == 0)
                return false;
            if (same(words[table[slot] - 1], name))
                return true;
        }
    }

  private:
    // Most slots stay empty, so that a name that is no word is told at its first slot.
    static constexpr std::size_t SLOTS = 1024;
    static constexpr std::size_t MOST = 128;

    std::array<std::string_view, MOST> words{};
    std::array<std::uint8_t, SLOTS> table{}; // 1 + the index of a word, 0 for none
    bool any_case;

    // Upper-case letters as lower case; no other name character changes into a letter.
    constexpr unsigned char fold(char c) const
    {
        return static_cast<unsigned char>(any_case ? c | 0x20 : c);
    }

    constexpr std::size_t hash(std::string_view w) const
    {
        return (w.size() * 53 + fold(w[0]) * 7 + fold(w[w.size() - 1]) * 3 + fold(w[w.size() / 2])) % SLOTS;
    }

    constexpr bool same(std::string_view word, std::string_view name) const
    {
        if (word.size() != name.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (fold(word[i]) != fold(name[i]))
                return false;
        return true;
    }
};
