// The PDF document's file structure: objects numbered and written in order as they are
// made, their offsets kept for the cross-reference table that ends the file. Content
// streams are compressed on other threads, behind the page writer, and written in the
// order they were handed over, so the bytes do not depend on the number of threads.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf_objects.h"

class PdfCompressors;

// Bytes in memory of their own, handed from the page writer to the threads that
// compress them without a copy, and back for the next stream.
struct Chunk {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0, capacity = 0;
    std::string_view view() const { return {bytes.get(), size}; }
};

class PdfDocument final : public PdfObjects {
  public:
    PdfDocument();
    ~PdfDocument() override;

    int reserve() override;
    void object(int number, std::string_view body) override;
    void stream(int number, std::string_view entries, std::string_view data) override;
    void compressed_stream(int number, std::string_view entries, std::string_view data,
                           std::string_view compressed) override;
    // A content stream whose compression may run on another thread; it is written,
    // in order, before any later object. data is taken over.
    void queued_stream(int number, Chunk &&data);
    // The memory of a content stream written already, for the next one: a buffer whose
    // pages are in use stays quicker to fill than a new one.
    Chunk spare_room();
    // Compresses the streams not yet handed to other threads, here: called where this
    // thread would otherwise wait.
    void compress_waiting();
    // Writes what is still queued, the cross-reference table and the trailer, and
    // hands the last bytes to the output.
    void finish(int catalog, int info);

  private:
    std::vector<std::uint64_t> offsets; // by object number; 0 for object 0
    std::uint64_t written = 0;          // bytes of the file so far
    std::string buffer;                 // bytes not yet handed to the output
    std::vector<Chunk> spare;           // the memory of streams written, as much as was in flight
    PdfCompressors *compressors;

    void put(std::string_view bytes);
    void put_number(std::int64_t value);
    void begin_object(int number);
    void write_stream(int number, std::string_view entries, std::string_view compressed);
    void drain_queue(bool all);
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
    // A large piece, written past the cache: the memory of a content stream was read
    // last by the thread that compressed it, and taking its lines back one by one
    // would cost more than the copy.
    void put_streamed(std::string_view bytes);
    std::size_t size() const { return data.size; }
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
