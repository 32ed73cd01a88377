#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/settings.h"
#include "tests/support/lumo_test.h"

namespace {

std::vector<std::string> g_opened;
void RecordHelp(const char* path) { g_opened.push_back(path); }

const HWND kMain = reinterpret_cast<HWND>(0x00012345);
const char kProgram[] = "C:\\アプリ\\LUMO.EXE";

StartupSettings Start() {
    g_opened.clear();
    return LoadStartupSettings(kMain, kProgram, RecordHelp);
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(GlobalSettings, FirstStartOnEmptyRegistry) {
    StartupSettings s = Start();
    ASSERT_EQ(1u, g_opened.size());
    EXPECT_EQ("c:\\アプリ\\lumo.chm", g_opened[0]);
    EXPECT_EQ("c:\\アプリ\\plugins", s.pluginFolder);
    EXPECT_EQ(TRUE, s.hideDisabledMenuItem);
    EXPECT_EQ(70, s.defaultLayeredRate);

    const std::string setting = lt::Key("Setting");
    EXPECT_EQ(Sorted({"IsRunning", "LatistSettingVer", "BuildID", "Version", "Message", "FileName"}),
              Sorted(lt::RegValueNames(setting)));
    struct { const char* name; DWORD value; } dwords[] = {
        {"IsRunning", 1}, {"LatistSettingVer", 1}, {"BuildID", 14}, {"Version", 433}, {"Message", 0x12345}};
    for (auto d : dwords) {
        DWORD v = 0;
        EXPECT_TRUE(lt::RegReadDword(setting, d.name, &v)) << d.name << " is a REG_DWORD";
        EXPECT_EQ(d.value, v) << d.name;
    }
    DWORD size = 0;
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), lt::RegValueType(setting, "FileName", &size));
    EXPECT_EQ(sizeof(kProgram), size) << "terminating zero included";
    std::string file;
    lt::RegReadString(setting, "FileName", &file);
    EXPECT_EQ(kProgram, file) << "stored as the system reports it, not lower-cased";

    EXPECT_EQ(std::vector<std::string>{"SettingVersion"}, lt::RegValueNames(lt::Key("Plugins")));
    DWORD version = 0;
    EXPECT_TRUE(lt::RegReadDword(lt::Key("Plugins"), "SettingVersion", &version));
    EXPECT_EQ(100u, version);

    Start();
    EXPECT_TRUE(g_opened.empty()) << "the second start does not open the help file";
}

TEST(GlobalSettings, HelpOpensOnlyAfterAnOlderBuild) {
    struct { const char* name; bool stored; DWORD build; bool opens; } cases[] = {
        {"missing", false, 0, true}, {"13", true, 13, true}, {"14", true, 14, false}, {"15", true, 15, false},
        {"0", true, 0, true}};
    for (auto c : cases) {
        lt::RegDeleteTree(lt::Key("Setting"));
        if (c.stored) lt::RegWriteDword(lt::Key("Setting"), "BuildID", c.build);
        Start();
        EXPECT_EQ(c.opens ? 1u : 0u, g_opened.size()) << "BuildID " << c.name;
        DWORD build = 0;
        lt::RegReadDword(lt::Key("Setting"), "BuildID", &build);
        EXPECT_EQ(14u, build) << "BuildID " << c.name;
    }
}

// Wrong-typed values read as their raw bytes when they fit in 4 bytes.
TEST(GlobalSettings, ReadRegDwordTakesRawBytesThatFit) {
    const std::string k = lt::Key("Probe");
    const BYTE two[] = {1, 2}, eight[8] = {9};
    lt::RegWriteDword(k, "Dword", 5);
    lt::RegWriteString(k, "Sz3", "ab");     // 'a' 'b' 0
    lt::RegWriteString(k, "Sz4", "abc");
    lt::RegWriteString(k, "Sz5", "abcd");
    lt::RegWriteRaw(k, "Bin2", REG_BINARY, two, sizeof(two));
    lt::RegWriteRaw(k, "Bin8", REG_BINARY, eight, sizeof(eight));
    lt::RegWriteRaw(k, "Empty", REG_BINARY, nullptr, 0);
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, k.c_str(), 0, KEY_ALL_ACCESS, &key));
    struct { const char* name; DWORD expected; } cases[] = {
        {"Dword", 5}, {"Sz3", 0x00006261}, {"Sz4", 0x00636261}, {"Sz5", 77}, {"Bin2", 0x0201},
        {"Bin8", 77}, {"Empty", 0}, {"Missing", 77}};
    for (auto c : cases) EXPECT_EQ(c.expected, ReadRegDword(key, c.name, 77)) << c.name;
    RegCloseKey(key);
    EXPECT_EQ(77u, ReadRegDword(nullptr, "Dword", 77)) << "no key";
}

TEST(GlobalSettings, KeepsOnlyExactlyOneAsHideDisabledAndReadsTheRate) {
    const std::string k = lt::Key("Setting");
    struct { const char* name; void (*write)(const std::string&); BOOL hide; int rate; } cases[] = {
        {"missing", [](const std::string&) {}, TRUE, 70},
        {"1 and 40", [](const std::string& key) {
             lt::RegWriteDword(key, "HideDisabledMenuItem", 1);
             lt::RegWriteDword(key, "DefaultLayeredRate", 40);
         }, TRUE, 40},
        {"2", [](const std::string& key) { lt::RegWriteDword(key, "HideDisabledMenuItem", 2); }, FALSE, 70},
        {"0", [](const std::string& key) { lt::RegWriteDword(key, "HideDisabledMenuItem", 0); }, FALSE, 70},
        {"rate as short text", [](const std::string& key) { lt::RegWriteString(key, "DefaultLayeredRate", "2"); },
         TRUE, '2'},
        {"rate as long text", [](const std::string& key) { lt::RegWriteString(key, "DefaultLayeredRate", "50 %"); },
         TRUE, 70},
    };
    for (auto c : cases) {
        lt::RegDeleteTree(k);
        c.write(k);
        StartupSettings s = Start();
        EXPECT_EQ(c.hide, s.hideDisabledMenuItem) << c.name;
        EXPECT_EQ(c.rate, s.defaultLayeredRate) << c.name;
    }
}

TEST(GlobalSettings, ConvertsAnOldPluginListOnce) {
    const std::string k = lt::Key("Plugins");
    const std::string tooLong(300, 'x');
    const DWORD number = 0x41;
    lt::RegWriteDword(k, "SettingVersion", 0);
    lt::RegWriteString(k, "FileName3", "Sample.dll");
    lt::RegWriteString(k, "FileName5", "");
    lt::RegWriteString(k, "FileName6", tooLong);
    lt::RegWriteRaw(k, "FileName7", REG_DWORD, &number, sizeof(number));
    Start();

    std::string v;
    EXPECT_TRUE(lt::RegReadString(k, "FileName3", &v));
    EXPECT_EQ("c:\\アプリ\\plugins\\Sample.dll", v);
    EXPECT_TRUE(lt::RegReadString(k, "FileName5", &v) && v.empty()) << "an empty slot stays empty";
    EXPECT_TRUE(lt::RegReadString(k, "FileName6", &v) && v == tooLong) << "an unreadable name stays as it is";
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), lt::RegValueType(k, "FileName7")) << "not a string: left alone";
    for (int i : {1, 2, 4, 8, 9, 10})
        EXPECT_EQ(static_cast<DWORD>(REG_NONE), lt::RegValueType(k, ("FileName" + std::to_string(i)).c_str()))
            << "slot " << i << " stays missing";
    DWORD version = 0;
    lt::RegReadDword(k, "SettingVersion", &version);
    EXPECT_EQ(100u, version);

    Start();
    lt::RegReadString(k, "FileName3", &v);
    EXPECT_EQ("c:\\アプリ\\plugins\\Sample.dll", v) << "version 100 converts nothing";
}

// Only bare file names are converted, and only when the full path still fits
// the 255 bytes (with the zero) the loader reads back; anything else stays.
TEST(GlobalSettings, OldPluginListConvertsOnlyBareNamesThatFit) {
    const std::string folder = "c:\\アプリ\\plugins\\";  // 18 bytes before the name
    const std::string fits = std::string(232, 'f') + ".dll", tooLong = std::string(233, 'g') + ".dll";
    struct Row {
        const char* name;
        std::string entry, expected;
    } rows[] = {
        {"bare name", "Sample.dll", folder + "Sample.dll"},
        {"bare name with a 0x5C trail byte", "表示.dll", folder + "表示.dll"},
        {"absolute path", "D:\\Tools\\x.dll", "D:\\Tools\\x.dll"},
        {"UNC path", "\\\\server\\share\\x.dll", "\\\\server\\share\\x.dll"},
        {"relative path", "sub\\x.dll", "sub\\x.dll"},
        {"drive-relative path", "C:x.dll", "C:x.dll"},
        {"result of 254 bytes", fits, folder + fits},
        {"result of 255 bytes", tooLong, tooLong},
    };
    const std::string k = lt::Key("Plugins");
    for (const Row& row : rows) {
        lt::RegDeleteTree(k);
        lt::RegWriteDword(k, "SettingVersion", 0);
        lt::RegWriteString(k, "FileName1", row.entry);
        Start();
        std::string v;
        EXPECT_TRUE(lt::RegReadString(k, "FileName1", &v)) << row.name;
        EXPECT_EQ(row.expected, v) << row.name;
    }
}

TEST(GlobalSettings, ClearRunningFlagKeepsTheHandle) {
    Start();
    WriteRunningFlagOff();
    DWORD running = 1, message = 0;
    lt::RegReadDword(lt::Key("Setting"), "IsRunning", &running);
    lt::RegReadDword(lt::Key("Setting"), "Message", &message);
    EXPECT_EQ(0u, running);
    EXPECT_EQ(0x12345u, message);
}

// Whatever became of Message, it names the main window again as a REG_DWORD,
// and the rest of Setting stays as it was.
TEST(GlobalSettings, KeepMessageValueWritesItBackAsADword) {
    const std::string setting = lt::Key("Setting");
    const DWORD handle = 0x12345, other = 0x54321;
    struct Row {
        const char* name;
        bool deleteKey;
        DWORD type;
        const void* data;
        DWORD size;
    } rows[] = {
        {"as written at the start", false, REG_DWORD, &handle, 4},
        {"Setting key gone", true, REG_NONE, nullptr, 0},
        {"value gone", false, REG_NONE, nullptr, 0},
        {"another handle", false, REG_DWORD, &other, 4},
        {"the handle as a string", false, REG_SZ, "\x45\x23\x01", 4},
        {"the handle as binary data", false, REG_BINARY, &handle, 4},
        {"too short", false, REG_DWORD, &handle, 2},
    };
    for (const Row& row : rows) {
        Start();
        if (row.deleteKey) lt::RegDeleteTree(setting);
        else lt::RegDeleteValue(setting, "Message");
        if (row.data) lt::RegWriteRaw(setting, "Message", row.type, row.data, row.size);
        KeepMessageValue(kMain);
        DWORD size = 0, stored = 0;
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), lt::RegValueType(setting, "Message", &size)) << row.name;
        EXPECT_EQ(4u, size) << row.name;
        EXPECT_TRUE(lt::RegReadDword(setting, "Message", &stored)) << row.name;
        EXPECT_EQ(handle, stored) << row.name;
        DWORD running = 9;
        EXPECT_EQ(!row.deleteKey, lt::RegReadDword(setting, "IsRunning", &running)) << row.name;
    }
}

// Lower case must not touch trail bytes, and "lumo.exe" must not be found
// across a character boundary (ア = 83 41, キ = 83 4C, ネ = 83 6C).
TEST(DerivedPaths, LowerCaseAndReplaceByCharacters) {
    struct { const char* path; const char* help; } cases[] = {
        {"C:\\Tools\\Lumo.exe", "c:\\tools\\lumo.chm"},
        {"C:\\LUMO.EXE\\lumo.exe", "c:\\lumo.chm\\lumo.chm"},
        {"C:\\Other\\Prog.exe", "c:\\other\\prog.exe"},
        {"C:\\ア\\lumo.exe", "c:\\ア\\lumo.chm"},
        {"C:\\キUMO.EXE", "c:\\キumo.exe"},
        {"C:\\ネumo.exe", "c:\\ネumo.exe"},
        {"", ""},
    };
    for (auto c : cases) EXPECT_EQ(c.help, DerivePath(c.path, "lumo.chm")) << c.path;
    EXPECT_EQ("d:\\x\\plugins", DerivePath("D:\\X\\lumo.exe", "plugins"));
}

}  // namespace
