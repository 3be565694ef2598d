// The cache of subset font programs: an entry is seven fields, each its length in
// decimal, ':', its bytes and a newline: the key, the subset library's file and
// identity, the font's metrics, its glyphs, its program and the program compressed.
#include "font_cache.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int FIELDS = 7;
constexpr off_t LARGEST_ENTRY = off_t{64} << 20;

// $XDG_CACHE_HOME/scrivet/fonts where that is set and not empty, else under ~/.cache.
std::optional<std::string> cache_home()
{
    const char *cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && *cache != '\0')
        return std::string(cache);
    const char *home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return std::nullopt;
    return std::string(home) + "/.cache";
}

std::optional<std::string> cache_folder()
{
    std::optional<std::string> home = cache_home();
    return home ? std::optional(*home + "/scrivet/fonts") : std::nullopt;
}

// A file's identity as far as its contents go: a changed or replaced file has another.
std::optional<std::string> file_identity(const char *path)
{
    struct stat s;
    if (stat(path, &s) != 0)
        return std::nullopt;
    char text[128];
    std::snprintf(text, sizeof text, "%jd %jd.%09ld %ju %ju", static_cast<std::intmax_t>(s.st_size),
                  static_cast<std::intmax_t>(s.st_mtim.tv_sec), s.st_mtim.tv_nsec, static_cast<std::uintmax_t>(s.st_ino),
                  static_cast<std::uintmax_t>(s.st_dev));
    return std::string(text);
}

std::string entry_path(const std::string &folder, const std::string &key)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : key)
        hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "/%016" PRIx64 ".font", hash);
    return folder + name;
}

void put_field(std::string &entry, std::string_view field)
{
    entry += std::to_string(field.size());
    entry += ':';
    entry += field;
    entry += '\n';
}

// The number the digits (one to most_digits of them, nothing else) stand for.
std::optional<std::size_t> decimal(std::string_view digits, std::size_t most_digits)
{
    if (digits.empty() || digits.size() > most_digits)
        return std::nullopt;
    std::size_t value = 0;
    for (char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(digit - '0');
    }
    return value;
}

// The next field at 'at', which moves past it; nullopt where the bytes are not one.
std::optional<std::string_view> take_field(std::string_view entry, std::size_t &at)
{
    std::size_t colon = entry.find(':', at);
    std::optional<std::size_t> length =
        colon == std::string_view::npos ? std::nullopt : decimal(entry.substr(at, colon - at), 10);
    std::size_t begin = colon + 1;
    if (!length || *length >= entry.size() - begin || entry[begin + *length] != '\n')
        return std::nullopt;
    at = begin + *length + 1;
    return entry.substr(begin, *length);
}

std::string metrics_text(const FontMetrics &m)
{
    char text[256];
    std::snprintf(text, sizeof text, "%" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64
                  " %" PRId64 " %a %d %d %d",
                  m.bbox[0], m.bbox[1], m.bbox[2], m.bbox[3], m.ascent, m.descent, m.cap_height, m.stem_v,
                  m.italic_angle, m.fixed_pitch, m.serif, m.script);
    return text;
}

std::optional<FontMetrics> read_metrics(std::string_view field)
{
    std::string text(field);
    FontMetrics m;
    int fixed = 0, serif = 0, script = 0, end = 0;
    if (std::sscanf(text.c_str(),
                    "%" SCNd64 " %" SCNd64 " %" SCNd64 " %" SCNd64 " %" SCNd64 " %" SCNd64 " %" SCNd64 " %" SCNd64
                    " %la %d %d %d%n",
                    &m.bbox[0], &m.bbox[1], &m.bbox[2], &m.bbox[3], &m.ascent, &m.descent, &m.cap_height, &m.stem_v,
                    &m.italic_angle, &fixed, &serif, &script, &end) != 12 ||
        static_cast<std::size_t>(end) != text.size())
        return std::nullopt;
    m.fixed_pitch = fixed != 0;
    m.serif = serif != 0;
    m.script = script != 0;
    return m;
}

std::string glyphs_text(const std::vector<std::uint32_t> &glyphs)
{
    std::string text;
    for (std::uint32_t glyph : glyphs)
        text += (text.empty() ? "" : " ") + std::to_string(glyph);
    return text;
}

// Glyph numbers in order, as the subset was made from them: two codes may show one glyph.
std::optional<std::vector<std::uint32_t>> read_glyphs(std::string_view field)
{
    std::vector<std::uint32_t> glyphs;
    for (std::size_t at = 0; at < field.size();) {
        std::size_t end = std::min(field.find(' ', at), field.size());
        std::optional<std::size_t> glyph = decimal(field.substr(at, end - at), 5);
        if (!glyph || *glyph > 0xFFFF || (!glyphs.empty() && *glyph < glyphs.back()))
            return std::nullopt;
        glyphs.push_back(static_cast<std::uint32_t>(*glyph));
        at = end + (end < field.size() ? 1 : 0);
        if (at == field.size() && end < field.size())
            return std::nullopt; // a trailing blank
    }
    return glyphs;
}

std::optional<std::string> read_entry(const std::string &path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat s;
    std::string entry;
    // An entry becomes part of the document: one that another user could have made or
    // changed, as in a cache folder shared by mistake, is not read.
    if (fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && s.st_uid == geteuid() && (s.st_mode & 022) == 0 &&
        s.st_size <= LARGEST_ENTRY) {
        entry.resize(static_cast<std::size_t>(s.st_size));
        std::size_t got = 0;
        for (ssize_t n; got < entry.size() && (n = read(fd, entry.data() + got, entry.size() - got)) > 0;)
            got += static_cast<std::size_t>(n);
        entry.resize(got);
    }
    close(fd);
    return entry;
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The folder and those above it that the cache adds, for the user alone.
bool make_folder(const std::string &folder)
{
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

} // namespace

std::optional<std::string> font_cache_key(const std::string &font_path, std::string_view font_name,
                                          std::string_view glyph_names)
{
    std::optional<std::string> identity = file_identity(font_path.c_str());
    if (!identity || !cache_folder())
        return std::nullopt;
    // The 1 numbers the way programs are made: a change to how fonts are subset or
    // compressed must raise it, or entries made before would still be taken.
    std::string key = "scrivet " SCRIVET_VERSION " font cache 1\n";
    key += font_path;
    key += '\n';
    key += *identity;
    key += '\n';
    key += font_name;
    key += '\n';
    key += glyph_names;
    return key;
}

std::optional<CachedFont> font_cache_find(const std::string &key)
{
    std::optional<std::string> folder = cache_folder();
    std::optional<std::string> entry = folder ? read_entry(entry_path(*folder, key)) : std::nullopt;
    if (!entry)
        return std::nullopt;
    std::string_view fields[FIELDS];
    std::size_t at = 0;
    for (std::string_view &field : fields) {
        std::optional<std::string_view> f = take_field(*entry, at);
        if (!f)
            return std::nullopt;
        field = *f;
    }
    if (at != entry->size() || fields[0] != key)
        return std::nullopt;
    std::optional<std::string> library = file_identity(std::string(fields[1]).c_str());
    if (!library || *library != fields[2])
        return std::nullopt;
    std::optional<FontMetrics> metrics = read_metrics(fields[3]);
    std::optional<std::vector<std::uint32_t>> glyphs = read_glyphs(fields[4]);
    if (!metrics || !glyphs || fields[5].empty())
        return std::nullopt;
    return CachedFont{std::move(*glyphs), std::string(fields[5]), std::string(fields[6]), *metrics};
}

void font_cache_keep(const std::string &key, const CachedFont &font, const void *subsetter)
{
    Dl_info library;
    std::optional<std::string> folder = cache_folder();
    if (!folder || dladdr(subsetter, &library) == 0 || library.dli_fname == nullptr)
        return;
    std::optional<std::string> identity = file_identity(library.dli_fname);
    if (!identity || !make_folder(*folder))
        return;
    const std::string metrics = metrics_text(font.metrics), glyphs = glyphs_text(font.glyphs);
    std::string entry;
    for (std::string_view field : {std::string_view(key), std::string_view(library.dli_fname), std::string_view(*identity),
                                   std::string_view(metrics), std::string_view(glyphs), std::string_view(font.bytes),
                                   std::string_view(font.compressed)})
        put_field(entry, field);
    // Written whole under a name of its own and renamed into place, so that a reader
    // never sees part of an entry, whatever other runs do at the same time.
    std::string partial = *folder + "/.new-XXXXXX";
    int fd = mkstemp(partial.data());
    if (fd < 0)
        return;
    bool written = write_all(fd, entry);
    if (close(fd) != 0 || !written || rename(partial.c_str(), entry_path(*folder, key).c_str()) != 0)
        unlink(partial.c_str());
}
