// The PDF document's file structure: objects numbered and written in order as they are
// made, their offsets kept for the cross-reference table that ends the file. Content
// streams are compressed on other threads, behind the page writer, and written in the
// order they were handed over, so the bytes do not depend on the number of threads.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "pdf_objects.h"

class PdfCompressors;
class ByteBuffer;

// Bytes in memory of their own, handed from the page writer to the threads that
// compress them without a copy, and back for the next stream.
struct Chunk {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0, capacity = 0;
    std::string_view view() const { return {bytes.get(), size}; }
};

// The codes a content stream's literal strings show in one font beyond printable
// ASCII, which every listing font holds; found by the threads that compress it.
struct ShownCodes {
    int font = 0; // its resource number
    std::array<bool, 256> codes{};
};
using StreamCodes = std::vector<ShownCodes>;

// Defined beside the page drawer, whose streams it reads: font is the font selected
// where the stream begins (-1 for none).
void find_shown_codes(std::string_view content, int font, StreamCodes &shown);

// A page's content, made from its record by the threads that compress it: part after
// part, each from where the one before it ended.
class PdfPageContent {
  public:
    virtual ~PdfPageContent() = default;
    // Appends the content of the record's next part; returns the font selected where
    // it begins (-1 for none).
    virtual int make(std::string_view part, ByteBuffer &content) = 0;

    std::mutex lock;
    std::condition_variable turn;
    int made = 0; // parts made so far
};

class PdfDocument final : public PdfObjects {
  public:
    PdfDocument();
    ~PdfDocument() override;

    int reserve() override;
    void object(int number, std::string_view body) override;
    void object(int number, std::string &&body);
    void stream(int number, std::string_view entries, std::string_view data) override;
    void compressed_stream(int number, std::string_view entries, std::string_view data,
                           std::string_view compressed) override;
    // A content stream made from part of a page's record, and compressed, where
    // another thread may do it; it is written, in order, before any later object. The
    // record is taken over.
    void queued_content(int number, Chunk &&record, std::shared_ptr<PdfPageContent> page, int part);
    // The memory of a record whose content stream is written, for the next record: a
    // buffer whose pages are in use stays quicker to fill than a new one.
    Chunk spare_room();
    // Writes every object handed over so far, compressing here what no thread has
    // taken; the codes of the content streams are then all in shown_codes.
    void write_queued();
    // The codes the content streams written so far show, by font resource.
    const std::vector<std::array<bool, 256>> &shown_codes() const { return shown; }
    // Writes what is still queued, the cross-reference table and the trailer, and
    // hands the last bytes to the output.
    void finish(int catalog, int info);

  private:
    std::vector<std::uint64_t> offsets; // by object number; 0 for object 0
    std::uint64_t written = 0;          // bytes of the file so far
    std::string buffer;                 // bytes not yet handed to the output
    // Streams' data that go out after the buffer's bytes up to at, where they are.
    struct LargePiece {
        std::size_t at;
        std::string_view bytes;
    };
    std::vector<LargePiece> large;
    std::vector<Chunk> spare, spare_packed; // the memory of records and content written
    std::vector<std::array<bool, 256>> shown;
    PdfCompressors *compressors;

    void put(std::string_view bytes);
    void put_large(std::string_view bytes);
    void put_number(std::int64_t value);
    void begin_object(int number);
    void write_stream(int number, std::string_view entries, std::string_view compressed);
    void drain_queue(bool all);
    static void give_back(std::vector<Chunk> &to, Chunk &&room);
    static Chunk take_spare(std::vector<Chunk> &from);
    void keep_shown(const StreamCodes &codes);
    void flush_buffer();
};

// The bytes of a content stream as they are written: appends that are a test and a
// copy, inline.
class ByteBuffer {
  public:
    void put(std::string_view bytes)
    {
        if (bytes.empty()) // an empty view may have no data to copy from
            return;
        if (bytes.size() > data.capacity - data.size) [[unlikely]]
            grow(bytes.size());
        std::memcpy(data.bytes.get() + data.size, bytes.data(), bytes.size());
        data.size += bytes.size();
    }
    void put(char c)
    {
        if (data.size == data.capacity) [[unlikely]]
            grow(1);
        data.bytes[data.size++] = c;
    }
    // A large piece, written past the cache: the memory of a record was read last by
    // the thread that drew it, and taking its lines back one by one would cost more
    // than the copy.
    void put_streamed(std::string_view bytes);
    std::size_t size() const { return data.size; }
    std::string_view view() const { return data.view(); }
    void clear() { data.size = 0; }
    // The bytes, taken over; the buffer goes on in room, whose memory is used again.
    Chunk take(Chunk &&room)
    {
        Chunk bytes = std::move(data);
        data = std::move(room);
        data.size = 0;
        return bytes;
    }

  private:
    Chunk data;
    void grow(std::size_t more);
};

// The data compressed as the document compresses its streams; safe on any thread.
std::string pdf_compressed(std::string_view data);

// Formats a distance in 1/1000 point as PDF writes numbers: "72", "-3.5", "0.125".
// The digits are written backwards, ending at end; returns where they begin.
char *format_points(char *end, std::int64_t thousandths);
void put_points(std::string &to, std::int64_t thousandths);
