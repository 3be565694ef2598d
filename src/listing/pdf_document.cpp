// The PDF file: objects in order, compressed streams, the cross-reference table.
#include "pdf_document.h"

#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/uio.h>

#include "output.h"

namespace {

// libdeflate's level 1: a listing's pages come within about 1 % of level 2's size in
// two thirds of its time; higher levels save a few percent for much more time.
constexpr int DEFLATE_LEVEL = 1;

// Compresses into memory of the document's, made larger here only when it must be.
void pack(libdeflate_compressor *compressor, std::string_view data, Chunk &into)
{
    std::size_t bound = libdeflate_zlib_compress_bound(compressor, data.size());
    if (into.capacity < bound) {
        into.bytes.reset(new char[bound]);
        into.capacity = bound;
    }
    into.size = libdeflate_zlib_compress(compressor, data.data(), data.size(), into.bytes.get(), into.capacity);
}

// The room for compressed bytes is kept from stream to stream, so that it is not
// cleared for each.
std::string deflate(libdeflate_compressor *compressor, std::string_view data, Chunk &room)
{
    pack(compressor, data, room);
    return std::string(room.view());
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor *c) const { libdeflate_free_compressor(c); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

// A cross-reference entry, in room: the offset in ten digits (more only past 10 GB,
// which the table cannot say), and the rest as for every object in use.
std::string_view xref_entry(char (&room)[32], std::uint64_t offset)
{
    constexpr std::string_view rest = " 00000 n \n";
    char *end = room + sizeof room - rest.size(), *p = end;
    std::memcpy(end, rest.data(), rest.size());
    do {
        *--p = static_cast<char>('0' + offset % 10);
        offset /= 10;
    } while (offset != 0);
    while (end - p < 10)
        *--p = '0';
    return {p, static_cast<std::size_t>(room + sizeof room - p)};
}

Compressor new_compressor()
{
    Compressor c(libdeflate_alloc_compressor(DEFLATE_LEVEL));
    if (!c)
        fail(EXIT_FATAL, "out of memory");
    return c;
}

} // namespace

// One object waiting to be written: ready at once, or a stream to compress.
struct PdfItem {
    int number = 0;
    std::string entries; // a stream's dictionary entries
    std::string data;    // the object's body, or the stream's data (compressed once done)
    bool is_stream = false;
    bool compressed = false; // a stream's data compressed already
    // A page's content stream: part number part of the page's record, and its content
    // compressed. Their memory is the document's, taken and given back on its thread.
    Chunk raw, packed;
    std::shared_ptr<PdfPageContent> page;
    int part = 0;
    StreamCodes shown;       // the codes its strings show, found as it is compressed

    PdfItem(int number, std::string entries, std::string data, bool is_stream, bool compressed = false)
        : number(number), entries(std::move(entries)), data(std::move(data)), is_stream(is_stream),
          compressed(compressed)
    {
    }
};

// Objects in file order, compressed together: a batch of pages costs one hand-over
// between threads rather than one a page.
struct PdfBatch {
    std::vector<PdfItem> items;
    std::size_t bytes = 0;
    bool claimed = false; // a worker compresses it
    bool done = false;
};

// A batch is handed over once it holds this much stream data.
constexpr std::size_t BATCH_BYTES = std::size_t{1} << 19;

// The batches in file order and the threads that compress them.
class PdfCompressors {
  public:
    std::deque<std::unique_ptr<PdfBatch>> queue;
    std::unique_ptr<PdfBatch> filling = std::make_unique<PdfBatch>();
    std::mutex lock;
    std::condition_variable work, finished;
    std::vector<std::thread> threads;
    bool stopping = false;
    bool single_core = false;
    std::atomic<std::uint64_t> handed{0}; // batches handed over so far
    Compressor own = new_compressor();
    Chunk own_room;
    ByteBuffer own_content;

    ~PdfCompressors()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        work.notify_all();
        for (std::thread &t : threads)
            t.join();
    }

    std::size_t limit() const { return threads.size() + 2; }

    // Returns whether there are threads to compress on: none on a single core.
    bool start_threads()
    {
        unsigned cores = std::thread::hardware_concurrency();
        unsigned count = std::clamp(cores > 1 ? cores - 1 : 0u, 0u, 8u);
        for (unsigned i = 0; i < count; ++i)
            threads.emplace_back([this] { run(); });
        single_core = threads.empty();
        return !single_core;
    }

    // A page's parts are made in turn: a later one waits for the one before, which a
    // thread took first, since batches are taken in order.
    static int make_content(PdfItem &item, ByteBuffer &content)
    {
        PdfPageContent &page = *item.page;
        std::unique_lock<std::mutex> guard(page.lock);
        page.turn.wait(guard, [&] { return page.made == item.part; });
        content.clear();
        int font = page.make(item.raw.view(), content);
        ++page.made;
        guard.unlock();
        page.turn.notify_all();
        return font;
    }

    static void compress(PdfBatch &batch, libdeflate_compressor *compressor, Chunk &room,
                         ByteBuffer &content)
    {
        for (PdfItem &item : batch.items)
            if (item.is_stream && !item.compressed) {
                if (item.page) {
                    int font = make_content(item, content);
                    find_shown_codes(content.view(), font, item.shown);
                    pack(compressor, content.view(), item.packed);
                } else
                    item.data = deflate(compressor, item.data, room);
                item.compressed = true;
            }
    }

    // A thread out of work watches for the next batch a little while before it sleeps:
    // the batches come every few hundred microseconds, and waking a thread costs the
    // one that hands over a system call.
    void await_batch(std::uint64_t seen) const
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(100);
        for (unsigned i = 1; handed.load(std::memory_order_relaxed) == seen; ++i) {
#if defined(__SSE2__)
            _mm_pause();
#endif
            if (i % 64 == 0 && std::chrono::steady_clock::now() > until)
                return;
        }
    }

    void run()
    {
        Compressor compressor = new_compressor();
        Chunk room;
        ByteBuffer content;
        bool spun = false; // looked for work once since the last batch
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            PdfBatch *batch = nullptr;
            for (auto &queued : queue)
                if (!queued->claimed) {
                    batch = queued.get();
                    break;
                }
            if (batch == nullptr) {
                if (stopping)
                    return;
                if (!spun) {
                    std::uint64_t seen = handed.load(std::memory_order_relaxed);
                    guard.unlock();
                    await_batch(seen);
                    guard.lock();
                    spun = true;
                } else
                    work.wait(guard);
                continue;
            }
            spun = false;
            batch->claimed = true;
            guard.unlock();
            compress(*batch, compressor.get(), room, content);
            guard.lock();
            batch->done = true;
            finished.notify_all();
        }
    }

    // Returns whether the batch was handed over: only then may the queue have changed.
    bool add(PdfItem &&item)
    {
        // A content stream counts by the memory it holds, so that what is in flight stays bounded.
        filling->bytes += item.is_stream ? item.data.size() + item.raw.capacity + item.packed.capacity : 0;
        filling->items.push_back(std::move(item));
        if (filling->bytes < BATCH_BYTES)
            return false;
        hand_over(false);
        return true;
    }

    // The batch being filled goes to the queue: compressed here where there is one
    // core, or when a short listing ends with it; else by the threads, started by the
    // first batch that is full.
    void hand_over(bool last)
    {
        if (filling->items.empty())
            return;
        bool here = single_core || (threads.empty() && (last || !start_threads()));
        if (here) {
            compress(*filling, own.get(), own_room, own_content);
            filling->claimed = filling->done = true;
        }
        {
            std::lock_guard<std::mutex> guard(lock);
            queue.push_back(std::move(filling));
            handed.fetch_add(1, std::memory_order_relaxed);
        }
        if (!here)
            work.notify_one();
        filling = std::make_unique<PdfBatch>();
        filling->items.reserve(256);
    }

    // The front batch once it is done, waiting for it when wait is set; nullptr otherwise.
    std::unique_ptr<PdfBatch> take_front(bool wait)
    {
        std::unique_lock<std::mutex> guard(lock);
        if (queue.empty())
            return nullptr;
        if (!queue.front()->done) {
            if (!wait)
                return nullptr;
            finished.wait(guard, [this] { return queue.front()->done; });
        }
        std::unique_ptr<PdfBatch> batch = std::move(queue.front());
        queue.pop_front();
        return batch;
    }
};

PdfDocument::PdfDocument() : offsets(1, 0), compressors(new PdfCompressors)
{
    // The comment's bytes beyond ASCII mark the file as binary for transfer programs.
    put("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
}

PdfDocument::~PdfDocument()
{
    delete compressors;
}

int PdfDocument::reserve()
{
    offsets.push_back(0);
    return static_cast<int>(offsets.size() - 1);
}

void PdfDocument::put(std::string_view bytes)
{
    buffer.append(bytes);
    written += bytes.size();
    if (buffer.size() >= (1 << 18))
        flush_buffer();
}

// A stream's data goes out from where it is, after the bytes before it: another
// thread compressed it, and a copy into the buffer would fetch every line of it.
void PdfDocument::put_large(std::string_view bytes)
{
    if (bytes.size() < 512) {
        put(bytes);
        return;
    }
    large.push_back({buffer.size(), bytes});
    written += bytes.size();
}

void PdfDocument::flush_buffer()
{
    std::vector<iovec> pieces;
    pieces.reserve(2 * large.size() + 1);
    std::size_t from = 0;
    for (const LargePiece &piece : large) {
        pieces.push_back({buffer.data() + from, piece.at - from});
        pieces.push_back({const_cast<char *>(piece.bytes.data()), piece.bytes.size()});
        from = piece.at;
    }
    pieces.push_back({buffer.data() + from, buffer.size() - from});
    out_write_document_pieces(pieces.data(), pieces.size());
    buffer.clear();
    large.clear();
}

void PdfDocument::put_number(std::int64_t value)
{
    char digits[32];
    char *begin = format_points(digits + sizeof digits, value * 1000);
    put(std::string_view(begin, static_cast<std::size_t>(digits + sizeof digits - begin)));
}

void PdfDocument::begin_object(int number)
{
    offsets[static_cast<std::size_t>(number)] = written;
    put_number(number);
    put(" 0 obj\n");
}

void PdfDocument::write_stream(int number, std::string_view entries, std::string_view compressed)
{
    begin_object(number);
    put("<< /Length ");
    put_number(static_cast<std::int64_t>(compressed.size()));
    put(" /Filter /FlateDecode");
    if (!entries.empty()) {
        put(" ");
        put(entries);
    }
    put(" >>\nstream\n");
    put_large(compressed);
    put("\nendstream\nendobj\n");
}

void PdfDocument::drain_queue(bool all)
{
    if (all)
        compressors->hand_over(true);
    for (;;) {
        bool must_wait = all || compressors->queue.size() > compressors->limit();
        std::unique_ptr<PdfBatch> batch = compressors->take_front(must_wait);
        if (!batch)
            return;
        for (PdfItem &item : batch->items) {
            if (item.is_stream) {
                keep_shown(item.shown);
                write_stream(item.number, item.entries, item.page ? item.packed.view() : item.data);
                continue;
            }
            begin_object(item.number);
            put(item.data);
            put("\nendobj\n");
        }
        if (!large.empty())
            flush_buffer(); // while the batch holds the streams' data
        for (PdfItem &item : batch->items)
            if (item.page) {
                give_back(spare, std::move(item.raw));
                give_back(spare_packed, std::move(item.packed));
            }
    }
}

// The memory of streams written is kept for those to come, as much as was in flight:
// memory that one thread took and another gave back costs both, and memory in use
// costs no page faults.
void PdfDocument::give_back(std::vector<Chunk> &to, Chunk &&room)
{
    if (room.capacity != 0 && to.size() < 4096)
        to.push_back(std::move(room));
}

Chunk PdfDocument::take_spare(std::vector<Chunk> &from)
{
    if (from.empty())
        return {};
    Chunk room = std::move(from.back());
    from.pop_back();
    return room;
}

void PdfDocument::keep_shown(const StreamCodes &codes)
{
    for (const ShownCodes &c : codes) {
        auto font = static_cast<std::size_t>(c.font);
        if (font >= shown.size())
            shown.resize(font + 1);
        for (std::size_t code = 0; code < 256; ++code)
            shown[font][code] = shown[font][code] || c.codes[code];
    }
}

void PdfDocument::object(int number, std::string_view body)
{
    object(number, std::string(body));
}

void PdfDocument::object(int number, std::string &&body)
{
    if (compressors->add(PdfItem(number, {}, std::move(body), false)))
        drain_queue(false);
}

void PdfDocument::stream(int number, std::string_view entries, std::string_view data)
{
    if (compressors->add(PdfItem(number, std::string(entries), std::string(data), true)))
        drain_queue(false);
}

void PdfDocument::compressed_stream(int number, std::string_view entries, std::string_view, std::string_view compressed)
{
    if (compressors->add(PdfItem(number, std::string(entries), std::string(compressed), true, true)))
        drain_queue(false);
}

void PdfDocument::queued_content(int number, Chunk &&record, std::shared_ptr<PdfPageContent> page, int part)
{
    PdfItem item(number, {}, {}, true);
    item.raw = std::move(record);
    item.packed = take_spare(spare_packed);
    item.page = std::move(page);
    item.part = part;
    if (compressors->add(std::move(item)))
        drain_queue(false);
}

Chunk PdfDocument::spare_room()
{
    return take_spare(spare);
}

void PdfDocument::write_queued()
{
    drain_queue(true);
}

void PdfDocument::finish(int catalog, int info)
{
    drain_queue(true);
    std::uint64_t xref = written;
    char line[64], entry[32];
    int n = std::snprintf(line, sizeof line, "xref\n0 %zu\n0000000000 65535 f \n", offsets.size());
    put(std::string_view(line, static_cast<std::size_t>(n)));
    for (std::size_t i = 1; i < offsets.size(); ++i)
        put(xref_entry(entry, offsets[i]));
    n = std::snprintf(line, sizeof line, "trailer\n<< /Size %zu /Root %d 0 R /Info %d 0 R >>\n", offsets.size(),
                      catalog, info);
    put(std::string_view(line, static_cast<std::size_t>(n)));
    n = std::snprintf(line, sizeof line, "startxref\n%llu\n%%%%EOF\n", static_cast<unsigned long long>(xref));
    put(std::string_view(line, static_cast<std::size_t>(n)));
    flush_buffer();
}

std::string pdf_compressed(std::string_view data)
{
    Compressor compressor = new_compressor();
    Chunk room;
    return deflate(compressor.get(), data, room);
}

char *format_points(char *end, std::int64_t thousandths)
{
    char *p = end;
    std::uint64_t magnitude = thousandths < 0 ? 0 - static_cast<std::uint64_t>(thousandths)
                                              : static_cast<std::uint64_t>(thousandths);
    std::uint64_t whole = magnitude / 1000, fraction = magnitude % 1000;
    if (fraction != 0) {
        int places = 3;
        for (; fraction % 10 == 0; fraction /= 10)
            --places;
        for (int i = 0; i < places; ++i, fraction /= 10)
            *--p = static_cast<char>('0' + fraction % 10);
        *--p = '.';
    }
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (thousandths < 0)
        *--p = '-';
    return p;
}

void put_points(std::string &to, std::int64_t thousandths)
{
    char digits[32];
    char *begin = format_points(digits + sizeof digits, thousandths);
    to.append(begin, static_cast<std::size_t>(digits + sizeof digits - begin));
}

void ByteBuffer::put_streamed(std::string_view bytes)
{
#if defined(__SSE2__)
    std::size_t count = bytes.size();
    if (count < 256) {
        put(bytes);
        return;
    }
    if (count > data.capacity - data.size)
        grow(count);
    char *to = data.bytes.get() + data.size;
    const char *from = bytes.data();
    // The stores go 16 bytes at a time to 16-byte boundaries.
    std::size_t head = (16 - reinterpret_cast<std::uintptr_t>(to) % 16) % 16;
    std::memcpy(to, from, head);
    std::size_t blocks = (count - head) / 16;
    for (std::size_t i = 0; i < blocks; ++i) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + head + 16 * i));
        _mm_stream_si128(reinterpret_cast<__m128i *>(to + head + 16 * i), v);
    }
    std::size_t done = head + 16 * blocks;
    std::memcpy(to + done, from + done, count - done);
    // Streamed stores are ordered for the threads that read them only by a fence.
    _mm_sfence();
    data.size += count;
#else
    put(bytes);
#endif
}

void ByteBuffer::grow(std::size_t more)
{
    std::size_t room = std::max<std::size_t>({data.capacity * 2, data.size + more, 16384});
    std::unique_ptr<char[]> bigger(new char[room]);
    if (data.size != 0)
        std::memcpy(bigger.get(), data.bytes.get(), data.size);
    data.bytes = std::move(bigger);
    data.capacity = room;
}
