// UTF-8 decoding one byte at a time, for text that reaches the writer in pieces: a
// sequence may begin in one piece and end in the next. No byte is ever lost: a byte
// that is no part of a well-formed sequence is handed on as itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Utf8Decoder {
  public:
    // The bytes held of a sequence that has begun and not yet ended; 0 when none has.
    int holding() const { return count; }

    // Takes the next byte. For each thing decoded, calls emit(value, valid): a code
    // point (an ASCII byte included) with valid true, or one byte of an ill-formed
    // sequence with valid false. A byte that cannot go on the held sequence first
    // releases the held bytes as ill-formed and is then read afresh. The state is
    // updated before each emit, so that emit may look at holding().
    template <class Emit>
    void put(unsigned char byte, Emit &&emit)
    {
        if (count != 0) {
            if (byte >= low && byte <= high) {
                code = (code << 6) | (byte & 0x3Fu);
                low = 0x80;
                high = 0xBF;
                if (count == length - 1) {
                    count = 0;
                    emit(code, true);
                } else {
                    held[count++] = byte;
                }
                return;
            }
            finish(emit);
        }
        if (byte < 0x80) {
            emit(byte, true);
            return;
        }
        if (!begin(byte))
            emit(byte, false);
    }

    // The input ends, or text that cannot go on a sequence follows: the held bytes are
    // ill-formed.
    template <class Emit>
    void finish(Emit &&emit)
    {
        unsigned char bytes[3];
        int n = count;
        for (int i = 0; i < n; ++i)
            bytes[i] = held[i];
        count = 0;
        for (int i = 0; i < n; ++i)
            emit(bytes[i], false);
    }

  private:
    std::uint32_t code = 0;  // the bits of the held bytes
    unsigned char held[3]{}; // the bytes of the sequence so far
    int count = 0;           // bytes held; 0 when no sequence has begun
    int length = 0;          // bytes of the whole sequence
    unsigned char low = 0x80, high = 0xBF; // the range the next byte must lie in

    // A lead byte begins a sequence. The range of its second byte leaves out overlong
    // forms, the surrogates and code points above U+10FFFF.
    bool begin(unsigned char byte)
    {
        if (byte >= 0xC2 && byte <= 0xDF)
            start(byte, 2, byte & 0x1Fu, 0x80, 0xBF);
        else if (byte == 0xE0)
            start(byte, 3, 0, 0xA0, 0xBF);
        else if (byte == 0xED)
            start(byte, 3, 0xD, 0x80, 0x9F);
        else if (byte >= 0xE1 && byte <= 0xEF)
            start(byte, 3, byte & 0x0Fu, 0x80, 0xBF);
        else if (byte == 0xF0)
            start(byte, 4, 0, 0x90, 0xBF);
        else if (byte >= 0xF1 && byte <= 0xF3)
            start(byte, 4, byte & 0x07u, 0x80, 0xBF);
        else if (byte == 0xF4)
            start(byte, 4, 4, 0x80, 0x8F);
        else
            return false;
        return true;
    }

    void start(unsigned char byte, int bytes, std::uint32_t bits, unsigned char next_low, unsigned char next_high)
    {
        held[0] = byte;
        count = 1;
        length = bytes;
        code = bits;
        low = next_low;
        high = next_high;
    }
};

// Whether every byte of text is ASCII (utf8.cpp).
bool all_ascii(std::string_view text);

// The names of the glyphs that show a character beyond Latin-1, one space apart, each
// with its slash, the first a font holds being shown: its standard names, the spacing
// accent of a combining mark of Latin, and its uniXXXX name (utf8.cpp).
std::string glyph_names_of(std::uint32_t code);
