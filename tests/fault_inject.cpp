// A preload library for the fault tests. FAIL_READ_AFTER=N: once N bytes have been
// read from descriptor FAIL_READ_FD (default 0), reads from it fail with EIO.
// FAIL_STAT set: a file's status cannot be read (fstat and stat fail with EIO).
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <typename Fn>
Fn next_definition(const char *name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

bool stat_fails()
{
    return std::getenv("FAIL_STAT") != nullptr;
}

bool reads_set_up = false;
bool read_fails = false;
int read_fd = 0;
unsigned long long read_remaining = 0; // bytes still to deliver before the failure

void set_up_reads()
{
    if (const char *after = std::getenv("FAIL_READ_AFTER")) {
        read_fails = true;
        read_remaining = std::strtoull(after, nullptr, 10);
    }
    if (const char *fd = std::getenv("FAIL_READ_FD"))
        read_fd = std::atoi(fd);
}

} // namespace

extern "C" ssize_t read(int fd, void *buffer, std::size_t count)
{
    static auto real = next_definition<ssize_t (*)(int, void *, std::size_t)>("read");
    if (!reads_set_up) {
        set_up_reads();
        reads_set_up = true;
    }
    if (!read_fails || fd != read_fd)
        return real(fd, buffer, count);
    if (read_remaining == 0) {
        errno = EIO;
        return -1;
    }
    ssize_t n = real(fd, buffer, count < read_remaining ? count : read_remaining);
    if (n > 0)
        read_remaining -= static_cast<unsigned long long>(n);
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
