// The language table. Each row reads like a card of the language's reference manual:
// names, how a file is known to be in it, its reserved words, comment and string forms.
// The rows of the six languages of the rule file only name them and say how they are
// detected; --list-languages lists the rows in this order.
#include "languages.h"

#include <iterator>

#include "../listing/listing.h"

namespace {

using enum Delimiter;
using enum Where;

constexpr Language table[] = {
    // ---- the languages of the rule file ----
    {.name = "clu", .type = TYPE_CLU, .extensions = ".clu", .mode_names = "clu"},
    {.name = "argus", .type = TYPE_ARGUS, .extensions = ".arg", .mode_names = "argus"},
    {.name = "lisp",
     .type = TYPE_LISP,
     .extensions = ".lisp .lsp .el .scm .ss .rkt .clj .cljs .cljc",
     .mode_names = "lisp emacs-lisp scheme"},
    {.name = "text", .type = TYPE_TEXT, .extensions = ".txt", .mode_names = "text"},

    // ---- rows: first group ----

    // ---- rows: second group ----

};

} // namespace

std::span<const Language> languages()
{
    return table;
}

int language_type(const Language &language)
{
    return language.type != 0 ? language.type : TYPE_TABLE + static_cast<int>(&language - table);
}

const Language *table_row(int type)
{
    auto index = static_cast<std::size_t>(type - TYPE_TABLE);
    if (type < TYPE_TABLE || index >= std::size(table) || table[index].type != 0)
        return nullptr;
    return &table[index];
}

const Language *language_named(std::string_view name)
{
    for (const Language &l : table)
        if (l.name == name)
            return &l;
    return nullptr;
}
