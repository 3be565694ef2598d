// A preload library for the fault tests: once FAIL_READ_AFTER bytes have been read
// from descriptor FAIL_READ_FD (default 0), reads from it fail with EIO.
// scrivet reads its inputs with fread, and glibc's fread reaches read(2) through
// internal calls that a preload cannot replace, so fread itself is interposed.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

#ifndef _IO_ERR_SEEN
#error "this test library sets glibc's stream error flag"
#endif

namespace {

using fread_fn = std::size_t (*)(void *, std::size_t, std::size_t, FILE *);

fread_fn real_fread = nullptr;
int target_fd = 0;
unsigned long long remaining = 0; // bytes still to deliver before the failure

void set_up()
{
    real_fread = reinterpret_cast<fread_fn>(dlsym(RTLD_NEXT, "fread"));
    if (const char *fd = std::getenv("FAIL_READ_FD"))
        target_fd = std::atoi(fd);
    if (const char *after = std::getenv("FAIL_READ_AFTER"))
        remaining = std::strtoull(after, nullptr, 10);
}

// What glibc leaves behind when read(2) fails: the stream's error flag and errno.
void fail_stream(FILE *stream)
{
    stream->_flags |= _IO_ERR_SEEN;
    errno = EIO;
}

} // namespace

extern "C" std::size_t fread(void *buffer, std::size_t size, std::size_t count, FILE *stream)
{
    if (real_fread == nullptr)
        set_up();
    if (size == 0 || fileno(stream) != target_fd)
        return real_fread(buffer, size, count, stream);
    std::size_t allowed = static_cast<std::size_t>(remaining / size);
    std::size_t n = real_fread(buffer, size, count < allowed ? count : allowed, stream);
    remaining -= n * size;
    if (n < count && remaining < size && !std::feof(stream))
        fail_stream(stream);
    return n;
}
