// The language table as detection reads it: every extension, file name, "#!"
// interpreter and mode name a row lists leads back to that row, so no two rows claim
// the same one and --list-languages says what --detect does.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../scanner/languages.h"
#include "detect.h"

namespace {

template <typename Each>
void for_each_word(std::string_view list, Each each)
{
    while (!list.empty()) {
        std::size_t end = std::min(list.find(' '), list.size());
        if (end > 0)
            each(std::string(list.substr(0, end)));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
}

TEST(Detect, EveryRowIsFoundByWhatItLists)
{
    std::set<std::string_view> names;
    for (const Language &row : languages()) {
        EXPECT_TRUE(names.insert(row.name).second) << "two rows named " << row.name;
        EXPECT_EQ(language_named(row.name), &row) << row.name;
        for_each_word(row.extensions, [&](const std::string &e) {
            EXPECT_EQ(detect_by_name(("dir.x/file" + e).c_str()), &row) << row.name << " " << e;
        });
        for_each_word(row.file_names, [&](const std::string &f) {
            EXPECT_EQ(detect_by_name(("dir/" + f).c_str()), &row) << row.name << " " << f;
        });
        for_each_word(row.interpreters, [&](const std::string &i) {
            EXPECT_EQ(detect_by_content(nullptr, "#!/usr/bin/" + i + "\nx\n"), &row) << row.name << " #!" << i;
            EXPECT_EQ(detect_by_content(nullptr, "#! /usr/bin/env -S " + i + " -x\n"), &row) << row.name << " env " << i;
        });
        for_each_word(row.mode_names, [&](const std::string &m) {
            EXPECT_EQ(detect_by_content(nullptr, "x -*- mode: " + m + " -*-\n"), &row) << row.name << " mode " << m;
            EXPECT_EQ(detect_by_content(nullptr, "x\nx\n# vim: set ft=" + m + ":\n"), &row) << row.name << " vim " << m;
        });
    }
    EXPECT_EQ(detect_by_name("Makefile.in.unknown-extension"), nullptr);
    EXPECT_EQ(detect_by_content(nullptr, "#!/usr/bin/frobnicate\n"), nullptr);
}

} // namespace
