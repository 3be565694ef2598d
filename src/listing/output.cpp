// The document writer: one large buffer on file descriptor 1, written with write(2)
// so that no stream locking or formatting sits on the per-lexeme path.
#include "output.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

const char *progname = "scrivet";

char out_buffer[OUT_BUFFER_SIZE];
std::size_t out_used = 0;

namespace {

int document_fd = STDOUT_FILENO;
OutSink sink = nullptr;

// Between out_discard_begin and out_discard_end: the bytes of the buffer from
// discard_from on are dropped.
bool discarding = false;
std::size_t discard_from = 0;

// With an output file: its final name, and the name it is written under until the run
// ends (kept as plain arrays, for the signal handler).
std::string final_path;
std::string given_path; // as the user named it, for messages
char partial_path[4096] = "";

void remove_partial()
{
    if (partial_path[0] != '\0')
        unlink(partial_path);
}

// A run stopped by a signal leaves no partial file behind.
void remove_partial_and_die(int signal)
{
    if (partial_path[0] != '\0')
        unlink(partial_path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

[[noreturn]] void write_failed(int err)
{
    out_used = 0;
    remove_partial();
    diagnose(std::string("write error: ") + std::strerror(err));
    std::_Exit(EXIT_FATAL);
}

void write_all(int fd, const char *bytes, std::size_t count)
{
    while (count > 0) {
        ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (fd == STDERR_FILENO)
                return; // nowhere left to report a failing standard error
            write_failed(n < 0 ? errno : EIO);
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
}

} // namespace

void out_flush()
{
    std::size_t count = discarding ? discard_from : out_used;
    out_used = 0;
    discard_from = 0;
    if (sink != nullptr) [[unlikely]]
        sink(out_buffer, count);
    else
        write_all(document_fd, out_buffer, count);
}

void out_write_through(const char *bytes, std::size_t count)
{
    out_flush();
    if (count >= OUT_BUFFER_SIZE) {
        if (discarding)
            return;
        if (sink != nullptr)
            sink(bytes, count);
        else
            write_all(document_fd, bytes, count);
        return;
    }
    std::memcpy(out_buffer, bytes, count);
    out_used = count;
}

void out_discard_begin()
{
    discarding = true;
    discard_from = out_used;
}

void out_discard_end()
{
    if (!discarding)
        return;
    out_used = discard_from;
    discarding = false;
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
    remove_partial();
    diagnose(message);
    std::exit(status);
}

void out_to_file(const char *path)
{
    // A name that is no regular file (a device, a pipe, /dev/stdout) is written as it is:
    // replacing it would change what the name is.
    struct stat status;
    if (stat(path, &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        int fd = open(path, O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            diagnose(std::string("cannot create ") + path + ": " + std::strerror(errno));
            std::exit(EXIT_FATAL);
        }
        document_fd = fd;
        return;
    }
    // Through a symbolic link the file it names is replaced, not the link.
    char resolved[PATH_MAX];
    bool exists = stat(path, &status) == 0;
    given_path = path;
    final_path = exists && realpath(path, resolved) != nullptr ? resolved : path;
    given_path = path;
    std::string::size_type slash = final_path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : final_path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? final_path : final_path.substr(slash + 1);
    std::string partial = dir + "." + base + ".XXXXXX";
    int fd = -1;
    if (base.empty())
        errno = EISDIR;
    else if (partial.size() < sizeof partial_path) {
        std::memcpy(partial_path, partial.c_str(), partial.size() + 1);
        fd = mkostemp(partial_path, O_CLOEXEC);
    } else
        errno = ENAMETOOLONG;
    if (fd < 0) {
        int err = errno;
        partial_path[0] = '\0';
        diagnose("cannot create " + given_path + ": " + std::strerror(err));
        std::exit(EXIT_FATAL);
    }
    // The file keeps the permissions it had, or gets those a new one would have.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, exists ? status.st_mode & 07777 : 0666 & ~mask);
    document_fd = fd;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        std::signal(signal, remove_partial_and_die);
}

void out_set_sink(OutSink consumer)
{
    sink = consumer;
}

void out_write_document(const char *bytes, std::size_t count)
{
    write_all(document_fd, bytes, count);
}

void out_write_document_pieces(struct iovec *pieces, std::size_t count)
{
    while (count > 0) {
        ssize_t n = writev(document_fd, pieces, static_cast<int>(std::min<std::size_t>(count, IOV_MAX)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            write_failed(n < 0 ? errno : EIO);
        // A short write goes on from the byte where it stopped.
        auto done = static_cast<std::size_t>(n);
        for (; count > 0 && done >= pieces->iov_len; --count, ++pieces)
            done -= pieces->iov_len;
        if (count > 0) {
            pieces->iov_base = static_cast<char *>(pieces->iov_base) + done;
            pieces->iov_len -= done;
        }
    }
}

void out_finish()
{
    out_flush();
    if (document_fd != STDOUT_FILENO && close(document_fd) != 0)
        write_failed(errno);
    document_fd = -1;
    if (partial_path[0] == '\0')
        return;
    if (rename(partial_path, final_path.c_str()) != 0) {
        int err = errno;
        remove_partial();
        partial_path[0] = '\0';
        diagnose("cannot create " + given_path + ": " + std::strerror(err));
        std::exit(EXIT_FATAL);
    }
    partial_path[0] = '\0';
}
