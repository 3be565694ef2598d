// The PDF document's object writer as the parts that make objects see it: numbers are
// handed out in order, and each object is written whole, where it is made.
#pragma once

#include <string_view>

struct PdfObjects {
    virtual ~PdfObjects() = default;
    // A new object number, to be written later by object or stream.
    virtual int reserve() = 0;
    // "number 0 obj\n", the body, "\nendobj\n".
    virtual void object(int number, std::string_view body) = 0;
    // A stream object, compressed: entries are the dictionary's own ("/Subtype /Type1C"),
    // without "<<" ">>"; /Length and /Filter are added.
    virtual void stream(int number, std::string_view entries, std::string_view data) = 0;
    // The same, with its data compressed already (by pdf_compressed) on another thread;
    // a writer that keeps streams uncompressed takes data.
    virtual void compressed_stream(int number, std::string_view entries, std::string_view data,
                                   std::string_view compressed)
    {
        (void)compressed;
        stream(number, entries, data);
    }
};
