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
        if (bytes.size() > capacity - used) [[unlikely]]
            grow(bytes.size());
        std::memcpy(data.get() + used, bytes.data(), bytes.size());
        used += bytes.size();
    }
    void put(char c)
    {
        if (used == capacity) [[unlikely]]
            grow(1);
        data[used++] = c;
    }
    std::size_t size() const { return used; }
    std::string_view view() const { return {data.get(), used}; }
    // The bytes as a string; the buffer is emptied and keeps its room.
    std::string take()
    {
        std::string bytes(data.get(), used);
        used = 0;
        return bytes;
    }

  private:
    std::unique_ptr<char[]> data;
    std::size_t used = 0, capacity = 0;
    void grow(std::size_t more);
};

// The data compressed as the document compresses its streams; safe on any thread.
std::string pdf_compressed(std::string_view data);

// Formats a distance in 1/1000 point as PDF writes numbers: "72", "-3.5", "0.125".
// The digits are written backwards, ending at end; returns where they begin.
char *format_points(char *end, std::int64_t thousandths);
void put_points(ByteBuffer &to, std::int64_t thousandths);
void put_points(std::string &to, std::int64_t thousandths);
