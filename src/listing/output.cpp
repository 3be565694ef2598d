// The document writer: one large buffer on file descriptor 1, written with write(2)
// so that no stream locking or formatting sits on the per-lexeme path.
#include "output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

const char *progname = "scrivet";

namespace {

constexpr std::size_t buffer_size = 1 << 16;
char buffer[buffer_size];
std::size_t used = 0;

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
            used = 0;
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
    std::size_t count = used;
    used = 0;
    write_all(STDOUT_FILENO, buffer, count);
}

void out_write(const char *bytes, std::size_t count)
{
    if (count > buffer_size - used) {
        out_flush();
        if (count >= buffer_size) {
            write_all(STDOUT_FILENO, bytes, count);
            return;
        }
    }
    std::memcpy(buffer + used, bytes, count);
    used += count;
}

void out_text(std::string_view text)
{
    out_write(text.data(), text.size());
}

void out_char(char c)
{
    if (used == buffer_size)
        out_flush();
    buffer[used++] = c;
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
