// The page text read token by token. Strings are kept as written (PDF's literal
// strings have PostScript's syntax, so a shown string is copied as it is) and measured
// as PostScript decodes them, in the font current when they begin.
#include "pdf_read.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pdf_text.h"

namespace {

// A string longer than this is shown in pieces as it is read: only show takes one.
constexpr std::size_t LONG_STRING = std::size_t{1} << 16;

// The classes of bytes between tokens: white space ends a token, a delimiter ends it
// and means something itself, any other byte is part of a name or number.
enum ByteClass : unsigned char { PART, SPACE, DELIMITER };

constexpr std::array<ByteClass, 256> byte_classes = [] {
    std::array<ByteClass, 256> classes{};
    for (unsigned char c : {' ', '\n', '\r', '\t', '\f', '\0'})
        classes[c] = SPACE;
    for (unsigned char c : {'(', ')', '[', ']', '{', '}', '<', '>', '/', '%'})
        classes[c] = DELIMITER;
    return classes;
}();

// The first byte from p on that a string's reading must look at one at a time: "\\",
// "(", ")", or a byte outside printable ASCII (a control byte, a carriage return, a
// byte above 126); end when there is none. The page writer counts printable ASCII as
// used in every font, so a run of it needs no more than its width.
const char *string_special(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('('), close = _mm_set1_epi8(')'),
                  space = _mm_set1_epi8(' '), del = _mm_set1_epi8(127);
    for (; end - p >= 16; p += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // Signed, the bytes above 127 are below the space too.
        __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, open)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, close), _mm_cmplt_epi8(v, space)));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, del));
        if (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit)))
            return p + __builtin_ctz(mask);
    }
#endif
    while (p < end && *p != '\\' && *p != '(' && *p != ')' && *p >= ' ' && *p < 127)
        ++p;
    return p;
}

bool is_number(std::string_view word)
{
    std::size_t i = word.size() > 1 && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    if (i == word.size())
        return false;
    for (; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9')
            return false;
    return true;
}

std::int64_t number_of(std::string_view word)
{
    std::int64_t value = 0;
    for (char c : word)
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    return word[0] == '-' ? -value : value;
}


} // namespace

void PdfPageReader::consume(const char *p, std::size_t count)
{
    const char *end = p + count;
    while (p < end) {
        if (lex == Lex::STRING) {
            p = read_string(p, end);
            continue;
        }
        if (lex == Lex::COMMENT) {
            p = read_comment(p, end);
            continue;
        }
        ByteClass kind = byte_classes[static_cast<unsigned char>(*p)];
        // The two tokens of most lines, known without reading them as words.
        if (kind == PART && word.empty() && end - p >= 8) {
            if (std::memcmp(p, "show", 4) == 0 && byte_classes[static_cast<unsigned char>(p[4])] != PART) {
                show();
                p += 4;
                continue;
            }
            if (std::memcmp(p, "newline", 7) == 0 && byte_classes[static_cast<unsigned char>(p[7])] != PART) {
                writer.newline();
                p += 7;
                continue;
            }
        }
        if (kind == PART) {
            const char *start = p;
            while (p < end && byte_classes[static_cast<unsigned char>(*p)] == PART)
                ++p;
            if (word.empty() && p < end) // the whole token is here
                token(std::string_view(start, static_cast<std::size_t>(p - start)));
            else
                word.append(start, static_cast<std::size_t>(p - start));
            continue;
        }
        char c = *p++;
        if (c == '/' && word.empty()) { // a literal name begins
            word += c;
            continue;
        }
        end_word();
        if (kind == SPACE)
            continue;
        if (c == '(')
            begin_string();
        else if (c == '%')
            lex = Lex::COMMENT;
        else if (c == '[')
            stack.push_back({Operand::MARK});
        else if (c == ']')
            close_array();
        else if (c == '/')
            word += c;
    }
}

void PdfPageReader::finish()
{
    end_word();
    writer.end_page();
}

// A comment line: "%%Page:" begins a page; the others say nothing to draw.
const char *PdfPageReader::read_comment(const char *p, const char *end)
{
    const char *eol = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char *stop = eol != nullptr ? eol : end;
    word.append(p, static_cast<std::size_t>(stop - p));
    if (eol == nullptr)
        return end;
    if (std::string_view(word).starts_with("%Page:"))
        writer.begin_page();
    word.clear();
    lex = Lex::TOKEN;
    return eol + 1;
}

void PdfPageReader::end_word()
{
    if (word.empty())
        return;
    token(word);
    word.clear();
}

void PdfPageReader::token(std::string_view text)
{
    char first = text[0];
    if (first == '/') {
        stack.push_back({Operand::NAME, 0, texts.size(), text.size() - 1});
        texts.append(text.substr(1));
    } else if (((first >= '0' && first <= '9') || first == '-' || first == '+') && is_number(text))
        stack.push_back({Operand::NUMBER, number_of(text)});
    else
        execute(text);
}

// Strings.

void PdfPageReader::begin_string()
{
    stack.push_back({Operand::STRING, 0, texts.size(), 0});
    lex = Lex::STRING;
    depth = 0;
    escape = false;
    after_return = false;
    long_string = false;
}

void PdfPageReader::count_byte(unsigned char byte)
{
    writer.marks()[byte] = true;
    stack.back().number += writer.widths().byte[byte];
}

// Bytes of the string as written: kept, or shown at once when the string is long.
void PdfPageReader::add_string(const char *from, const char *to, std::int64_t width)
{
    Operand &s = stack.back();
    s.number += width;
    if (long_string) {
        writer.show_more(std::string_view(from, static_cast<std::size_t>(to - from)), s.number);
        s.number = 0;
        return;
    }
    texts.append(from, static_cast<std::size_t>(to - from));
    s.size = texts.size() - s.start;
    if (s.size > LONG_STRING && !escape) {
        long_string = true;
        writer.show_begin();
        writer.show_more(text_of(s), s.number);
        texts.resize(s.start);
        s.number = 0;
    }
}

const char *PdfPageReader::read_string(const char *p, const char *end)
{
    while (p < end) {
        if (escape) {
            p = read_escape(p, end);
            continue;
        }
        // A run of printable ASCII and of the escapes the listing writes, \( \) \\.
        const char *run = p;
        const FontWidths &font = writer.widths();
        std::int64_t width = 0;
        for (;;) {
            const char *stop = string_special(p, end);
            if (font.each >= 0)
                width += font.each * (stop - p);
            else
                for (const char *q = p; q < stop; ++q)
                    width += font.byte[static_cast<unsigned char>(*q)];
            p = stop;
            if (p + 1 >= end || *p != '\\' || (p[1] != '(' && p[1] != ')' && p[1] != '\\'))
                break;
            width += font.byte[static_cast<unsigned char>(p[1])];
            p += 2;
        }
        if (p != run) {
            after_return = false;
            add_string(run, p, width);
            if (long_string)
                writer.show_cut();
        }
        if (p == end)
            break;
        char c = *p;
        if (c == ')' && depth == 0) {
            end_string();
            return p + 1;
        }
        if (c == '\\') {
            escape = true;
            escape_digits = 0;
            escape_value = 0;
        } else if (c == '(') {
            ++depth;
            count_byte('(');
        } else if (c == ')') {
            --depth;
            count_byte(')');
        } else if (c == '\r') {
            count_byte('\n'); // an end of line in a string is a newline byte
            after_return = true;
        } else if (c == '\n' && after_return) {
            after_return = false; // the newline of a carriage return's line end
        } else {
            count_byte(static_cast<unsigned char>(c));
            after_return = false;
        }
        add_string(p, p + 1, 0);
        ++p;
    }
    return p;
}

// After a backslash: one escaped byte, or one to three octal digits.
const char *PdfPageReader::read_escape(const char *p, const char *end)
{
    while (p < end) {
        char c = *p;
        bool octal = c >= '0' && c <= '7';
        if (escape_digits > 0 && !octal) {
            escape = false;
            count_byte(static_cast<unsigned char>(escape_value & 0xFF));
            return p;
        }
        ++p;
        if (octal) {
            escape_value = escape_value * 8 + (c - '0');
            if (++escape_digits == 3) {
                escape = false;
                count_byte(static_cast<unsigned char>(escape_value & 0xFF));
            }
            add_string(p - 1, p, 0);
            if (!escape)
                return p;
            continue;
        }
        escape = false;
        switch (c) {
        case 'n': count_byte('\n'); break;
        case 'r': count_byte('\r'); break;
        case 't': count_byte('\t'); break;
        case 'b': count_byte('\b'); break;
        case 'f': count_byte('\f'); break;
        case '\n': break; // the string goes on on the next line
        default: count_byte(static_cast<unsigned char>(c)); break;
        }
        add_string(p - 1, p, 0);
        return p;
    }
    return p;
}

void PdfPageReader::end_string()
{
    lex = Lex::TOKEN;
    if (long_string) {
        writer.show_more({}, stack.back().number);
        stack.back() = {Operand::LONG};
        long_string = false;
    }
}

// Operands.

void PdfPageReader::pop()
{
    if (!stack.empty())
        stack.pop_back();
    if (stack.empty())
        texts.clear();
}

std::string PdfPageReader::pop_string()
{
    std::string bytes;
    if (!stack.empty() && stack.back().kind == Operand::STRING)
        bytes = decode_string(text_of(stack.back()));
    pop();
    return bytes;
}

std::string PdfPageReader::pop_names()
{
    std::string names;
    if (!stack.empty() && stack.back().kind == Operand::ARRAY)
        names = std::string(text_of(stack.back()));
    pop();
    return names;
}

std::int64_t PdfPageReader::pop_number()
{
    std::int64_t n = !stack.empty() && stack.back().kind == Operand::NUMBER ? stack.back().number : 0;
    pop();
    return n;
}

std::int64_t PdfPageReader::pop_points()
{
    std::int64_t n = 0;
    if (!stack.empty() && stack.back().kind == Operand::NUMBER)
        n = stack.back().number * 1000;
    else if (!stack.empty() && stack.back().kind == Operand::WIDTH)
        n = stack.back().number;
    pop();
    return n;
}

// "(?) stringwidth": the width of a string in the current font, and the height 0.
void PdfPageReader::stringwidth()
{
    std::int64_t width = !stack.empty() && stack.back().kind == Operand::STRING ? stack.back().number : 0;
    pop();
    stack.push_back({Operand::WIDTH, width});
    stack.push_back({Operand::NUMBER, 0});
}

// "]": the names since "[" become one operand, "/a /b".
void PdfPageReader::close_array()
{
    std::size_t mark = stack.size();
    while (mark > 0 && stack[mark - 1].kind != Operand::MARK)
        --mark;
    std::string names;
    for (std::size_t i = mark; i < stack.size(); ++i)
        if (stack[i].kind == Operand::NAME)
            names += (names.empty() ? "/" : " /") + std::string(text_of(stack[i]));
    stack.resize(mark > 0 ? mark - 1 : 0);
    stack.push_back({Operand::ARRAY, 0, texts.size(), names.size()});
    texts += names;
}

// [/Title (text) /OUT pdfmark: a bookmark of the current page. Other marks are not
// written on pages.
void PdfPageReader::pdfmark()
{
    std::string title;
    bool outline = false;
    while (!stack.empty() && stack.back().kind != Operand::MARK) {
        const Operand &o = stack.back();
        if (o.kind == Operand::NAME && text_of(o) == "OUT")
            outline = true;
        if (o.kind == Operand::STRING)
            title = decode_string(text_of(o));
        pop();
    }
    pop();
    if (outline)
        writer.outline(title);
}

void PdfPageReader::show()
{
    if (!stack.empty() && stack.back().kind == Operand::STRING)
        writer.show(text_of(stack.back()), stack.back().number);
    else if (!stack.empty() && stack.back().kind == Operand::LONG)
        writer.show_end();
    pop();
}

// The procedures of the prolog, and the few operators the pages use around them.
void PdfPageReader::execute(std::string_view op)
{
    if (op == "show")
        show();
    else if (op == "newline")
        writer.newline();
    else if (op == "normfont")
        writer.set_font(BODY, PDF_BLACK);
    else if (op == "reservefont")
        writer.set_font(RESERVED, PDF_RESERVED_COLOR);
    else if (op == "commentfont")
        writer.set_font(COMMENT, PDF_COMMENT_COLOR);
    else if (op == "stringfont")
        writer.set_font(BODY, PDF_STRING_COLOR);
    else if (op == "headfont")
        writer.set_font(HEAD, PDF_BLACK);
    else if (op == "dotab")
        writer.dotab(pop_number());
    else if (op == "linenumber")
        writer.linenumber(pop_string());
    else if (op == "pagefoot")
        writer.pagefoot(pop_string());
    else if (op == "contmark")
        writer.linenumber("+");
    else if (op == "glyph")
        writer.glyph(pop_names());
    else if (op == "makeheader") {
        std::string date = pop_string();
        std::string title = pop_string();
        writer.makeheader(pop_number(), title, date);
    } else if (op == "tocrow") {
        std::string first = pop_string();
        std::string pages = pop_string();
        writer.tocrow(pop_string(), pages, first);
    } else if (op == "pdfmark")
        pdfmark();
    else if (op == "showpage")
        writer.end_page();
    else if (op == "cell")
        writer.begin_cell(pop_number());
    else if (op == "endcell")
        writer.end_cell();
    else if (op == "setlinewidth" || op == "pop")
        pop();
    else if (op == "stringwidth")
        stringwidth();
    else if (op == "neg" && !stack.empty())
        stack.back().number = -stack.back().number;
    else if (op == "rmoveto") {
        pop(); // the page text moves along the baseline only
        writer.move_by(pop_points());
    } else if (op == "gsave")
        writer.save_point();
    else if (op == "grestore")
        writer.restore_point();
    // save and restore bracket each page: the PDF page is drawn from a fresh state.
}
