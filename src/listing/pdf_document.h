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
    void queued_stream(int number, std::string &&data);
    // The memory of a content stream written already, for the next one: a buffer whose
    // pages are in use stays quicker to fill than a new one.
    std::string spare_room();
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
    std::vector<std::string> spare;     // the memory of streams written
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
        if (bytes.size() > data.size() - used) [[unlikely]]
            grow(bytes.size());
        std::memcpy(data.data() + used, bytes.data(), bytes.size());
        used += bytes.size();
    }
    void put(char c)
    {
        if (used == data.size()) [[unlikely]]
            grow(1);
        data[used++] = c;
    }
    std::size_t size() const { return used; }
    std::string_view view() const { return {data.data(), used}; }
    // The bytes as a string, taken over; the buffer goes on in room, a string whose
    // memory is used again.
    std::string take(std::string &&room)
    {
        data.resize(used);
        std::string bytes = std::move(data);
        data = std::move(room);
        data.resize(data.capacity());
        used = 0;
        return bytes;
    }

  private:
    std::string data; // its size is the room; the bytes are the first used
    std::size_t used = 0;
    void grow(std::size_t more);
};

// The data compressed as the document compresses its streams; safe on any thread.
std::string pdf_compressed(std::string_view data);

// Formats a distance in 1/1000 point as PDF writes numbers: "72", "-3.5", "0.125".
// The digits are written backwards, ending at end; returns where they begin.
char *format_points(char *end, std::int64_t thousandths);
void put_points(std::string &to, std::int64_t thousandths);
