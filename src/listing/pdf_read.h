// The reader of the page text: the tokens the listing operations write, taken in
// pieces as they were buffered, and each procedure of the prolog's vocabulary run as
// the PDF page writer's operation of the same name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdf_page.h"

class PdfPageReader {
  public:
    explicit PdfPageReader(PdfPageWriter &writer) : writer(writer) {}
    void consume(const char *bytes, std::size_t count);
    // After the last piece: a token cut by the end is read, an open page ended.
    void finish();

  private:
    // Operands: strings and names are kept in one buffer, cleared when the stack
    // empties, so that reading an operand allocates nothing.
    struct Operand {
        enum Kind { NUMBER, STRING, NAME, MARK, ARRAY, LONG, WIDTH } kind;
        std::int64_t number = 0; // NUMBER; STRING, WIDTH: a width in 1/1000 point
        std::size_t start = 0, size = 0; // STRING, NAME, ARRAY: in texts
    };

    PdfPageWriter &writer;
    enum class Lex { TOKEN, STRING, COMMENT } lex = Lex::TOKEN;
    std::string word;  // a token or comment cut by the end of a piece
    std::string texts; // the bytes of the operands
    std::vector<Operand> stack;
    // The string being read.
    int depth = 0;          // parentheses open inside it
    bool escape = false;    // a backslash began an escape
    int escape_digits = 0;  // octal digits of the escape so far
    int escape_value = 0;
    bool after_return = false; // a carriage return ended a line: a newline after it is part of that
    bool long_string = false;  // shown in pieces as it is read

    const char *read_string(const char *p, const char *end);
    const char *read_escape(const char *p, const char *end);
    const char *read_comment(const char *p, const char *end);
    void begin_string();
    void end_string();
    void add_string(const char *from, const char *to, std::int64_t width);
    void count_byte(unsigned char byte);
    void end_word();
    void token(std::string_view text);
    void execute(std::string_view op);
    void show();
    void close_array();
    void pdfmark();
    std::string_view text_of(const Operand &o) const { return std::string_view(texts).substr(o.start, o.size); }
    std::string pop_string();
    std::string pop_names();
    std::int64_t pop_number();
    std::int64_t pop_points(); // a number or a width, in 1/1000 point
    void stringwidth();
    void pop();
};
