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
