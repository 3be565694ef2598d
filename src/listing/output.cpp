// The document writer: one large buffer on file descriptor 1, written with write(2)
// so that no stream locking or formatting sits on the per-lexeme path.
#include "output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

const char *progname = "scrivet";

char out_buffer[OUT_BUFFER_SIZE];
std::size_t out_used = 0;

namespace {

void write_all(int fd, const char *bytes, std::size_t count)
{
    while (count > 0) {
        ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (fd != STDOUT_FILENO)
                return; // nowhere left to report a failing standard error
            int err = n < 0 ? errno : EIO;
            out_used = 0;
            diagnose(std::string("write error: ") + std::strerror(err));
            std::_Exit(EXIT_FATAL);
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
}

} // namespace

void out_flush()
{
    std::size_t count = out_used;
    out_used = 0;
    write_all(STDOUT_FILENO, out_buffer, count);
}

void out_write_through(const char *bytes, std::size_t count)
{
    out_flush();
    if (count >= OUT_BUFFER_SIZE) {
        write_all(STDOUT_FILENO, bytes, count);
        return;
    }
    std::memcpy(out_buffer, bytes, count);
    out_used = count;
}

void out_number(std::int64_t value)
{
    char digits[24];
    char *end = digits + sizeof digits;
    char *p = end;
    // Work on the magnitude as unsigned, so that the most negative value is safe too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    out_write(p, static_cast<std::size_t>(end - p));
}

void diagnose(std::string_view message)
{
    std::string line = progname;
    line += ": ";
    line += message;
    line += '\n';
    write_all(STDERR_FILENO, line.data(), line.size());
}

void fail(int status, std::string_view message)
{
    out_flush();
    diagnose(message);
    std::exit(status);
}
