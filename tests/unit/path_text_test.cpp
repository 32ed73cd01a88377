// Paths as text: the program's folder and the plugin list's entries. A 0x5C
// trail byte (表 = 95 5C) must never count as a folder separator.
#include <gtest/gtest.h>

#include <string>

#include "framework/lead_bytes.h"
#include "framework/path_text.h"
#include "plugins/plugin_path.h"

namespace {

TEST(PathText, FolderOfStepsOverDoubleByteCharacters) {
    const LeadBytes lead = Cp932LeadBytes();
    struct Row {
        const char* name;
        std::string path, folder, file;
    } rows[] = {
        {"plain", "C:\\Lumo\\lumo.exe", "C:\\Lumo\\", "lumo.exe"},
        {"trail byte 0x5C in the file name", "C:\\Lumo\\表.exe", "C:\\Lumo\\", "表.exe"},
        {"trail byte 0x5C ending a folder", "C:\\表\\lumo.exe", "C:\\表\\", "lumo.exe"},
        {"no separator", "lumo.exe", "", "lumo.exe"},
        {"lone lead byte at the end", "C:\\a\\\x81", "C:\\a\\", "\x81"},
        {"empty", "", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.folder, FolderOf(r.path, lead)) << r.name;
        EXPECT_EQ(r.file, FileNameOf(r.path, lead)) << r.name;
    }
}

TEST(PathText, PluginEntriesResolveInsideThePluginsFolder) {
    const std::string folder = "c:\\表\\plugins";
    struct Row {
        const char* name;
        std::string entry, resolved;
    } rows[] = {
        {"absolute", "D:\\x.dll", "D:\\x.dll"},
        {"absolute with a slash", "d:/x.dll", "d:/x.dll"},
        {"UNC", "\\\\server\\share\\x.dll", "\\\\server\\share\\x.dll"},
        {"bare name", "x.dll", folder + "\\x.dll"},
        {"relative path", "sub\\x.dll", folder + "\\sub\\x.dll"},
        {"root of the current drive", "\\x.dll", folder + "\\x.dll"},
        {"drive-relative", "C:x.dll", folder + "\\x.dll"},
        {"only separators", "\\", ""},
        {"empty", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.resolved, ResolvePluginPath(folder, r.entry)) << r.name;
        EXPECT_EQ(IsAbsolutePath(r.entry) ? r.entry : "", ResolvePluginPath("", r.entry)) << r.name << ", no folder";
    }
}

}  // namespace
