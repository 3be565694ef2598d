// A preload library for the fault tests. FAIL_READ_AFTER=N: once N bytes have been
// read from descriptor FAIL_READ_FD (default 0), reads from it fail with EIO.
// FAIL_STAT set: a file's status cannot be read (fstat and stat fail with EIO).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>

#ifndef _IO_ERR_SEEN
#error "this test library sets glibc's stream error flag"
#endif

namespace {

using fread_fn = std::size_t (*)(void *, std::size_t, std::size_t, FILE *);

fread_fn real_fread = nullptr;
bool read_fails = false;
int read_fd = 0;
unsigned long long read_remaining = 0; // bytes still to deliver before the failure

void set_up_reads()
{
    real_fread = reinterpret_cast<fread_fn>(dlsym(RTLD_NEXT, "fread"));
    if (const char *after = std::getenv("FAIL_READ_AFTER")) {
        read_fails = true;
        read_remaining = std::strtoull(after, nullptr, 10);
    }
    if (const char *fd = std::getenv("FAIL_READ_FD"))
        read_fd = std::atoi(fd);
}

// What glibc leaves behind when read(2) fails: the stream's error flag and errno.
void fail_stream(FILE *stream)
{
    stream->_flags |= _IO_ERR_SEEN;
    errno = EIO;
}

template <typename Fn>
Fn next_definition(const char *name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

bool stat_fails()
{
    return std::getenv("FAIL_STAT") != nullptr;
}

} // namespace

// glibc's fread reaches read(2) through internal calls that a preload cannot
// replace, so fread itself is interposed.
extern "C" std::size_t fread(void *buffer, std::size_t size, std::size_t count, FILE *stream)
{
    if (real_fread == nullptr)
        set_up_reads();
    if (!read_fails || size == 0 || fileno(stream) != read_fd)
        return real_fread(buffer, size, count, stream);
    std::size_t allowed = static_cast<std::size_t>(read_remaining / size);
    std::size_t n = real_fread(buffer, size, count < allowed ? count : allowed, stream);
    read_remaining -= n * size;
    if (n < count && read_remaining < size && !std::feof(stream))
        fail_stream(stream);
    return n;
}

extern "C" int fstat(int fd, struct stat *status) noexcept
{
    if (stat_fails()) {
        errno = EIO;
        return -1;
    }
    static auto real = next_definition<int (*)(int, struct stat *)>("fstat");
    return real(fd, status);
}

extern "C" int stat(const char *path, struct stat *status) noexcept
{
    if (stat_fails()) {
        errno = EIO;
        return -1;
    }
    static auto real = next_definition<int (*)(const char *, struct stat *)>("stat");
    return real(path, status);
}
