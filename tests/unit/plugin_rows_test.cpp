#include <gtest/gtest.h>
#include <string>

#include "dialogs/plugin_rows.h"

namespace {

// The copy lands in the plugins folder under the chosen file's own name, whatever
// the rest of the path says; double-byte names keep their '\'-valued trail bytes.
TEST(PluginRows, CopyDestinationTakesTheFileNameOnly) {
    struct Case { const char* name; const char* chosen; const char* expected; };
    const Case cases[] = {
        {"plain", "C:\\work\\a.dll", "F\\a.dll"},
        {"forward slashes", "C:/work/sub/b.dll", "F\\b.dll"},
        {"climbing parts stay behind", "C:\\work\\..\\..\\c.dll", "F\\c.dll"},
        {"drive-relative", "D:d.dll", "F\\d.dll"},
        {"trail byte 0x5C", "C:\\\x95\x5C\\\x95\x5C.dll", "F\\\x95\x5C.dll"},
        {"no file name", "C:\\work\\", ""},
        {"dot dot", "C:\\work\\..", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, CopyDestination("F", c.chosen)) << c.name;
    EXPECT_EQ("", CopyDestination("F", nullptr));
}

}  // namespace

// A plugin that hung is listed by its file's name, marked; a 0x5C trail byte
// (表 = 95 5C) in the name is no folder separator.
TEST(PluginRows, StoppedRowNamesTheFileMarked) {
    struct Row {
        std::string path, name;
    } rows[] = {
        {"C:\\Lumo\\plugins\\rt.dll", "rt.dll（停止中）"},
        {"C:\\Lumo\\plugins\\表.dll", "表.dll（停止中）"},
        {"C:\\表\\rt.dll", "rt.dll（停止中）"},
    };
    for (const Row& r : rows) {
        const PluginRow row = StoppedRow(r.path);
        EXPECT_EQ(r.name, row.text[COL_NAME]) << r.path;
        EXPECT_EQ(r.path, row.text[COL_PATH]);
    }
}
