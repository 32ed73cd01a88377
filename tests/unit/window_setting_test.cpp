#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/record_key.h"
#include "engine/window_setting.h"
#include "framework/narrow_file_name.h"
#include "tests/support/lumo_test.h"

namespace {

// Every numeric member, in registry order, for whole-record comparisons.
struct Numbers {
    int v[kRecordFieldCount];
    bool operator==(const Numbers& o) const { return std::equal(v, v + kRecordFieldCount, o.v); }
};
// The values are fetched through kRecordFields, so their order is that of the field table, and a
// field added there without a new entry in the expected lists shows up as a difference.
Numbers Of(const CWindowSetting& s) {
    Numbers n;
    for (int i = 0; i < kRecordFieldCount; ++i) n.v[i] = static_cast<int>(kRecordFields[i].get(s));
    return n;
}
// Google Test prints the values through this when two records differ; without it the failure would
// show raw bytes.
std::ostream& operator<<(std::ostream& os, const Numbers& n) {
    for (int x : n.v) os << x << ' ';
    return os;
}
// What Load gives for a window with no record. The position matters: index 2 is IsLastLayered,
// which later tests change through v[2].
const Numbers kDefaults = {{0, 1, 0, 0, 0, 0, 0, 0, 80, 0, 0, 1}};

TEST(WindowSettingKey, ChosenByClassName) {
    // "#32770", "Special", "ThunderRT5Form" and "ThunderRT6FormDC" must match in full and "Afx:"
    // as a prefix, all with case respected; these are recorded by title. Any other class here is
    // recorded under WindowList by its class name, so "AfxFrame", which lacks the colon, and
    // "#327701" land there.
    struct { const char* cls; std::string title; const char* category; std::string name; } cases[] = {
        {"#32770", "開く", "DialogList", "開く"},
        {"Special", "タスクバー", "Special", "タスクバー"},
        {"Afx:400000:8:10011", "Document", "AfxWindowList", "Document"},
        {"Afx:", "Bare prefix", "AfxWindowList", "Bare prefix"},
        {"AfxFrame", "Not framework", "WindowList", "AfxFrame"},
        {"afx:400000", "Case matters", "WindowList", "afx:400000"},
        {"ThunderRT5Form", "Form1", "VBWindowList", "Form1"},
        {"ThunderRT6FormDC", "Form2", "VBWindowList", "Form2"},
        {"ThunderRT6Form", "Form3", "WindowList", "ThunderRT6Form"},
        {"Notepad", "a.txt - メモ帳", "WindowList", "Notepad"},
        {"#327701", "Not a dialog", "WindowList", "#327701"},
        {"#32770", "Save\\As", "DialogList", "Save\\As"},
        {"#32770", "", "DialogList", ""},
    };
    // Each row saves a rate of its own, starting with 11, so a value left by an earlier row cannot
    // pass for this one.
    int rate = 10;
    for (const auto& c : cases) {
        const std::string row = std::string(c.cls) + " / " + c.title.substr(0, 20);
        const std::string expected = lt::RecordKey(c.category, c.name);
        EXPECT_EQ(expected, CWindowSetting::KeyPathFor(c.cls, c.title.c_str())) << row;

        CWindowSetting s;
        s.Load(c.cls, c.title.c_str());
        s.UniqueLayeredRate = ++rate;
        s.Save();
        DWORD stored = 0;
        EXPECT_TRUE(lt::RegReadDword(expected, "UniqueLayeredRate", &stored)) << row;
        EXPECT_EQ(static_cast<DWORD>(rate), stored) << row;

        // A second object has nothing in memory, so its rate can only come from the registry.
        CWindowSetting back;
        back.Load(c.cls, c.title.c_str());
        EXPECT_EQ(rate, back.UniqueLayeredRate) << row;
        EXPECT_EQ(c.cls, back.ClassName) << row;
        EXPECT_EQ(c.title, back.Title) << row;
    }
    EXPECT_TRUE(lt::RegKeyExists(lt::RecordKey("DialogList", "Save")))
        << "a backslash in a title makes a key below a key";
}

std::string Repeat(const std::string& part, int times, const std::string& separator = "") {
    std::string s;
    // The separator goes between the parts only: three times "a" with a backslash gives a\a\a,
    // which is three key levels.
    for (int i = 0; i < times; ++i) s += (i ? separator : "") + part;
    return s;
}

// Names whose own path would pass the registry's limits (260 characters, 255 a
// key name, 32 levels) get one key of their own below LongNames; names within
// them keep the path they always had. "ソ" is 83 5C: its trail byte is no
// backslash.
TEST(WindowSettingKey, LongNamesGetAKeyOfTheirOwn) {
    // A name kept here is cut to its first 100 characters, followed by "~" and a digest of 16 hex
    // digits. The digest separates names that share those 100 characters.
    const std::string longNames = lt::Key("LongNames");
    // The limits count characters, not bytes: 34 characters of path and 226 "あ" make 260
    // characters but 34 + 452 = 486 bytes, and the name keeps its own path. Four levels stand in
    // front of the title, so 28 more reach 32 and 29 pass it. In a shortened name each backslash
    // becomes "/", so no further levels arise, while the 5C inside "ソ" is left alone. 100
    // characters can be "a" and 99 "あ".
    struct { const char* row; std::string cls; std::string title; std::string path; } cases[] = {
        {"path of 260 characters", "#32770", std::string(226, 'x'), lt::RecordKey("DialogList", std::string(226, 'x'))},
        {"path of 261", "#32770", std::string(227, 'x'),
         longNames + "\\DialogList\\" + std::string(100, 'x') + "~670e005bab20b00f"},
        {"260 characters in 486 bytes", "#32770", Repeat("あ", 226), lt::RecordKey("DialogList", Repeat("あ", 226))},
        {"300-byte title", "#32770", std::string(300, 'd'),
         longNames + "\\DialogList\\" + std::string(100, 'd') + "~2feb223c64cd68c5"},
        {"300-character class", std::string(300, 'C'), "any",
         longNames + "\\WindowList\\" + std::string(100, 'C') + "~f0ee504b8243f301"},
        {"cut between characters", "#32770", "a" + Repeat("あ", 230),
         longNames + "\\DialogList\\a" + Repeat("あ", 99) + "~3c6d39a43d12103c"},
        {"trail bytes 5C within the limits", "#32770", Repeat("ソ", 130), lt::RecordKey("DialogList", Repeat("ソ", 130))},
        {"trail bytes 5C kept at the cut", "Afx:1", Repeat("ソ", 230),
         longNames + "\\AfxWindowList\\" + Repeat("ソ", 100) + "~65f7e4a1dabd7ef5"},
        {"127 levels", "#32770", Repeat("a", 127, "\\"),
         longNames + "\\DialogList\\" + Repeat("a/", 50) + "~0c5e24e45ebee7d4"},
        {"32 levels in all", "#32770", Repeat("l", 28, "\\"), lt::RecordKey("DialogList", Repeat("l", 28, "\\"))},
        {"33 levels", "#32770", Repeat("l", 29, "\\"),
         longNames + "\\DialogList\\" + Repeat("l", 29, "/") + "~336e8c600b42d88b"},
    };

    int rate = 10;
    for (const auto& c : cases) {
        EXPECT_EQ(c.path, CWindowSetting::KeyPathFor(c.cls.c_str(), c.title.c_str())) << c.row;
        CWindowSetting s;
        s.Load(c.cls.c_str(), c.title.c_str());
        s.UniqueLayeredRate = ++rate;
        s.Save();
        // The single-value writer has to choose the same key as Save; the second loop looks for
        // this value at the expected path.
        s.SaveDword("PluginValue", rate);
    }
    // Reading starts only after all rows are written, so two names sharing a key would show here:
    // the earlier row would read the later row's rate. Counting starts again at 10 to give each
    // row its own number.
    rate = 10;
    for (const auto& c : cases) {
        CWindowSetting back;
        back.Load(c.cls.c_str(), c.title.c_str());
        EXPECT_EQ(++rate, back.UniqueLayeredRate) << c.row << ": its own record, read back";
        DWORD v = 0;
        EXPECT_TRUE(lt::RegReadDword(c.path, "PluginValue", &v)) << c.row;
        EXPECT_EQ(static_cast<DWORD>(rate), v) << c.row;
    }
    EXPECT_FALSE(lt::RegKeyExists(lt::RecordKey("WindowList", "#32770"))) << "no record lands in another's key";
    // No row of this test has an empty title, so a value under the empty name would mean that a
    // name was lost on the way.
    EXPECT_TRUE(lt::RegValueNames(lt::RecordKey("DialogList", "")).empty());
}

// A class of a listed family with its program known is recorded per program
// and never by title or per-run part; anything else keeps its category's rule.
TEST(WindowSettingKey, ProgramsOfAFamilyGetARecordEach) {
    const std::string wpf1 = "HwndWrapper[Notes.exe;;1f0e6a2c-3b4d-4e5f-8a9b-0c1d2e3f4a5b]";
    const std::string wpf2 = "HwndWrapper[Notes.exe;;9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d]";
    const std::string longProgram = std::string(230, 'p') + ".exe";
    struct { const char* row; std::string cls; const char* title; std::string program; std::string path; } cases[] = {
        {"browser", "Chrome_WidgetWin_1", "page", "browser.exe", lt::RecordKey("ProgramList", "Chrome_WidgetWin_1\\browser.exe")},
        {"editor, same class", "Chrome_WidgetWin_1", "page", "editor.exe",
         lt::RecordKey("ProgramList", "Chrome_WidgetWin_1\\editor.exe")},
        {"trail byte 5C in the program", "SunAwtFrame", "", "ソフト.exe", lt::RecordKey("ProgramList", "SunAwtFrame\\ソフト.exe")},
        {"per run, first run", wpf1, "Notes", "Notes.exe", lt::RecordKey("ProgramList", "HwndWrapper[Notes.exe;;]\\Notes.exe")},
        {"program named outside the code page", "Chrome_WidgetWin_1", "page", "*AC00*B098.exe",
         lt::RecordKey("ProgramList", "Chrome_WidgetWin_1\\*AC00*B098.exe")},
        {"escaped beyond 259 bytes", "SDL_app", "", Repeat("*AC00", 100) + ".exe",
         lt::Key("LongNames") + "\\ProgramList\\SDL_app/" + Repeat("*AC00", 18) + "*A~"},
        {"ordinary class", "Notepad", "a.txt", "notepad.exe", lt::RecordKey("WindowList", "Notepad")},
        {"dialog", "#32770", "開く", "editor.exe", lt::RecordKey("DialogList", "開く")},
        {"store app frame", "ApplicationFrameWindow", "電卓", "ApplicationFrameHost.exe",
         lt::RecordKey("AppFrameWindowList", "電卓")},
        {"long program", "GLFW30", "", longProgram,
         lt::Key("LongNames") + "\\ProgramList\\GLFW30/" + std::string(93, 'p') + "~" /* the digest follows */},
    };
    int rate = 10;
    for (const auto& c : cases) {
        const std::string path = CWindowSetting::KeyPathFor(c.cls.c_str(), c.title, c.program.c_str());
        EXPECT_EQ(c.path, path.substr(0, c.path.size())) << c.row;
        CWindowSetting s;
        s.Load(c.cls.c_str(), c.title, c.program.c_str());
        EXPECT_EQ(c.program, s.Program) << c.row;
        s.UniqueLayeredRate = ++rate;
        s.Save();
        EXPECT_TRUE(lt::RegKeyExists(path)) << c.row;
    }
    rate = 10;
    for (const auto& c : cases) {
        CWindowSetting back;
        back.Load(c.cls.c_str(), c.title, c.program.c_str());
        EXPECT_EQ(++rate, back.UniqueLayeredRate) << c.row << ": its own record";
    }
    CWindowSetting nextRun;
    nextRun.Load(wpf2.c_str(), "Notes", "Notes.exe");
    EXPECT_EQ(14, nextRun.UniqueLayeredRate) << "a new GUID finds the record of the first run";
    EXPECT_FALSE(lt::RegKeyExists(lt::RecordKey("WindowList", "Chrome_WidgetWin_1")));
    EXPECT_FALSE(lt::RegKeyExists(lt::RecordKey("WindowList", "SDL_app")));
    EXPECT_FALSE(lt::RegKeyExists(lt::RecordKey("WindowList", wpf1))) << "no key holds a per-run part";
    EXPECT_FALSE(lt::RegKeyExists(lt::RecordKey("ProgramList", "Notepad")));
}

// A window of a listed family whose program cannot be read has no record of
// its own: one under its class would serve every program of the class at the
// next run. Whatever writes its record writes nothing, anywhere; an older
// class record still serves it, and is left as it was.
TEST(WindowSettingKey, UnreadableProgramOfAFamilyWritesNoRecord) {
    const std::string wpf = "HwndWrapper[Notes.exe;;1f0e6a2c-3b4d-4e5f-8a9b-0c1d2e3f4a5b]";
    struct { const char* row; std::string cls; std::string program; } cases[] = {
        {"shared class", "Chrome_WidgetWin_1", ""},
        {"per-run class", wpf, ""},
        {"a name no program file has", "GLFW30", std::string(kMaxNarrowFileNameBytes + 1, 'p')},
    };
    struct Op { const char* name; void (*run)(CWindowSetting&); } ops[] = {
        {"Save", [](CWindowSetting& s) { s.IsLastLayered = 1; s.Save(); }},
        {"SaveLastLayered", [](CWindowSetting& s) { s.IsLastLayered = 1; s.SaveLastLayered(); }},
        {"SaveDword", [](CWindowSetting& s) { s.SaveDword("PluginValue", 7); }},
        {"SaveString", [](CWindowSetting& s) { s.SaveString("PluginText", "x"); }},
        {"QueryValue", [](CWindowSetting& s) { s.QueryValue("Anything"); }},
    };
    const size_t rootValues = lt::RegValueNames("").size();
    for (const auto& c : cases) {
        const std::string older = lt::RecordKey("WindowList", c.cls);
        EXPECT_EQ("", CWindowSetting::KeyPathFor(c.cls.c_str(), "page", c.program.c_str())) << c.row;
        for (bool withOlder : {false, true}) {
            lt::RegDeleteTree(lt::kRoot);
            if (withOlder) lt::RegWriteDword(older, "UniqueLayeredRate", 33);
            for (const Op& op : ops) {
                const std::string row = std::string(c.row) + " / " + op.name + (withOlder ? " / older record" : "");
                CWindowSetting s;
                s.Load(c.cls.c_str(), "page", c.program.c_str());
                EXPECT_EQ(withOlder ? 33 : 80, s.UniqueLayeredRate) << row;
                EXPECT_EQ(0, s.IsLastLayered) << row;
                op.run(s);
                EXPECT_TRUE(lt::RegValueNames(lt::kRoot).empty()) << row << ": a value in the program's root";
                EXPECT_FALSE(lt::RegKeyExists(lt::Key("ProgramList"))) << row;
                EXPECT_FALSE(lt::RegKeyExists(lt::Key("LongNames"))) << row;
                EXPECT_EQ(withOlder, lt::RegKeyExists(older)) << row;
                EXPECT_EQ(withOlder ? 1u : 0u, lt::RegValueNames(older).size()) << row << ": the older record as it was";
                EXPECT_EQ(rootValues, lt::RegValueNames("").size()) << row << ": a value in HKEY_CURRENT_USER";
            }
        }
    }
}

// The limits the key rule keeps to are the registry's own: a path at each
// limit is created, one character more is refused.
TEST(WindowSettingKey, LimitsAreTheRegistrysOwn) {
    auto creatable = [](const std::string& path) {
        // The handle is set only on success, so it is closed on that path alone. The key itself
        // stays in the registry.
        HKEY h;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) != ERROR_SUCCESS)
            return false;
        RegCloseKey(h);
        return true;
    };
    const std::string root = lt::Key("DialogList") + "\\";
    // One unit takes one byte and the other two; the same number of repeats must reach the limit
    // for both, which shows that the registry counts characters.
    for (const std::string& unit : {std::string("x"), std::string("あ")}) {
        // The root uses up part of the limit and the name fills the rest, so the first path ends
        // exactly at it.
        const int fill = static_cast<int>(kMaxRecordPathChars - root.size());
        EXPECT_TRUE(creatable(root + Repeat(unit, fill))) << unit;
        EXPECT_FALSE(creatable(root + Repeat(unit, fill + 1))) << unit;
    }
    // The name stands directly below HKEY_CURRENT_USER, because 255 characters behind the root
    // would break the path limit before the name limit is tested.
    EXPECT_TRUE(creatable(std::string(kMaxKeyNameChars, 'k')));
}

TEST(WindowSetting, SaveAndLoadRoundTrip) {
    CWindowSetting s;
    s.Load("RoundTrip", "any title");
    // The values differ from those of a new record, so a field that Save or Load leaves out shows
    // up in the comparison.
    s.IsUseColorKey = 1;
    s.AvalableTitlebar = 0;
    s.IsLastLayered = 1;
    s.DisableBeforeShow = 1;
    s.DisableSetting = 1;
    s.HideMenuItem = 1;
    s.DisableMenu = 1;
    s.IsUseUniqueTransparentRate = 1;
    s.UniqueLayeredRate = 35;
    s.ColorKey = RGB(1, 2, 3);
    s.AutoLayeredMode = 2;
    s.SettingVersion = 9;
    EXPECT_EQ(1, s.Save());
    // Save stores 1 in the registry whatever the member holds, and leaves the member alone.
    EXPECT_EQ(9, s.SettingVersion) << "the record keeps its number";

    const std::string key = lt::RecordKey("WindowList", "RoundTrip");
    // One value for each field of the table, and nothing besides.
    EXPECT_EQ(12u, lt::RegValueNames(key).size());
    for (const std::string& name : lt::RegValueNames(key))
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), lt::RegValueType(key, name.c_str())) << name;

    CWindowSetting back;
    // An ordinary class is recorded by class name alone, so a different title must find the same
    // record.
    back.Load("RoundTrip", "another title of the same class");
    s.SettingVersion = 1;  // always written as 1
    EXPECT_EQ(Of(s), Of(back));
}

TEST(WindowSetting, MissingKeyGivesDefaultsMissingValuesGiveZero) {
    CWindowSetting s;
    s.Load("NeverSeen", "x");
    EXPECT_EQ(kDefaults, Of(s));

    // One stored value is enough to make the key exist. From then on the missing values read as 0
    // and no longer as defaults, so the 80 and the 1s of kDefaults vanish.
    lt::RegWriteDword(lt::RecordKey("WindowList", "Sparse"), "IsLastLayered", 1);
    s.Load("Sparse", "x");
    EXPECT_EQ((Numbers{{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}), Of(s));

    s.Load("NeverSeen", "x");
    EXPECT_EQ(kDefaults, Of(s)) << "a reused record is reset";
    EXPECT_EQ("NeverSeen", s.ClassName);
}

// Records older versions kept under a shared class name serve each program of
// that class until the program's own record is first written; that write
// starts from a copy of the older record, which stays as it was.
TEST(WindowSetting, OlderClassRecordServesUntilTheProgramSavesItsOwn) {
    // The values differ from kDefaults in several places, so a record built from defaults cannot
    // be taken for a copy of this one.
    const Numbers older = {{1, 1, 1, 0, 0, 0, 0, 1, 30, 0x123456, 0, 1}};
    // "%s" marks where the varying name goes: the program in the browser's key, the title for the
    // app frame, whose record is chosen by title.
    struct Identity { const char* cls; const char* title; std::string own; } identities[] = {
        {"Chrome_WidgetWin_1", "page", lt::RecordKey("ProgramList", "Chrome_WidgetWin_1\\%s")},
        {"ApplicationFrameWindow", "%s", lt::RecordKey("AppFrameWindowList", "%s")},
    };
    // Every way of writing a record: each must keep the older values beside its own.
    struct Op { const char* name; void (*run)(CWindowSetting&); } ops[] = {
        {"SaveLastLayered", [](CWindowSetting& s) { s.IsLastLayered = 0; s.SaveLastLayered(); }},
        {"SaveDword", [](CWindowSetting& s) { s.SaveDword("PluginValue", 7); }},
        {"SaveString", [](CWindowSetting& s) { s.SaveString("PluginText", "x"); }},
        {"QueryValue", [](CWindowSetting& s) { s.QueryValue("Anything"); }},
    };
    // Only the first "%s" is replaced, and a pattern without one, such as the title "page", comes
    // back unchanged.
    auto fill = [](std::string pattern, const std::string& name) {
        const size_t at = pattern.find("%s");
        return at == std::string::npos ? pattern : pattern.replace(at, 2, name);
    };
    for (const Identity& id : identities) {
        const std::string olderKey = lt::RecordKey("WindowList", id.cls);
        for (int i = 0; i < kRecordFieldCount; ++i) lt::RegWriteDword(olderKey, kRecordFields[i].name, older.v[i]);
        for (const Op& op : ops) {
            // Each way of writing gets a name of its own, so it starts without a record and has to
            // make the copy itself.
            const std::string name = std::string(op.name) + ".exe";
            const std::string row = std::string(id.cls) + " / " + op.name;
            CWindowSetting s;
            s.Load(id.cls, fill(id.title, name).c_str(), name.c_str());
            EXPECT_EQ(older, Of(s)) << row << ": served by the older record";
            s.UniqueLayeredRate = 99;  // changed, not saved: the panel's rate travels with a toggle this way
            // The copy is made from the older record in the registry and not from the members, so
            // the unsaved 99 must not appear in what is read back below. Even QueryValue makes the
            // copy.
            op.run(s);
            ASSERT_TRUE(lt::RegKeyExists(fill(id.own, name))) << row;

            CWindowSetting back;
            back.Load(id.cls, fill(id.title, name).c_str(), name.c_str());
            Numbers expected = older;
            if (std::string(op.name) == "SaveLastLayered") expected.v[2] = 0;
            EXPECT_EQ(expected, Of(back)) << row << ": its own record, from the older one";
        }
        CWindowSetting other;
        other.Load(id.cls, fill(id.title, "other.exe").c_str(), "other.exe");
        EXPECT_EQ(older, Of(other)) << id.cls << ": the older record is left as it was";
    }

    // Two loads before the first write: the second write keeps what the first made.
    CWindowSetting first, second;
    // Neither object has a record of its own at this point, so both are served by the older one.
    first.Load("Chrome_WidgetWin_1", "", "twice.exe");
    second.Load("Chrome_WidgetWin_1", "", "twice.exe");
    first.UniqueLayeredRate = 55;
    first.Save();
    // The writer must look again whether the record exists by now. If it went by what Load found,
    // it would copy the older values over the 55.
    second.SaveLastLayered();
    CWindowSetting back;
    back.Load("Chrome_WidgetWin_1", "", "twice.exe");
    EXPECT_EQ(55, back.UniqueLayeredRate);

    // Ordinary classes and dialogs inherit nothing from WindowList.
    lt::RegWriteDword(lt::RecordKey("WindowList", "#32770"), "UniqueLayeredRate", 5);
    // Without this key AutoLayerDialogFirst is missing, so a new dialog starts with plain
    // defaults.
    lt::RegDeleteTree(lt::Key("Setting"));
    CWindowSetting dialog;
    dialog.Load("#32770", "Unrecorded", "editor.exe");
    EXPECT_EQ(kDefaults, Of(dialog));
}

// The special windows' records live under these names in users' registries.
TEST(WindowSettingKey, SpecialRecordsKeepTheirStoredNames) {
    const char* const kStored[] = {"デスクトップ", "タスクバー", "スタートメニュー", "IMEツールバー", "メニュー", "ツールチップ"};
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_STREQ(kStored[kind], SpecialRecordName(kind)) << kind;
        lt::RegWriteDword(lt::RecordKey("Special", kStored[kind]), "UniqueLayeredRate", 10 + kind);
        EXPECT_EQ(10 + kind, LoadSpecialWindowSetting(kind).UniqueLayeredRate) << kind;
    }
    EXPECT_STREQ("", SpecialRecordName(-1));
    EXPECT_STREQ("", SpecialRecordName(6));
}

TEST(WindowSetting, NewDialogStartsAsAutoLayerDialogFirst) {
    // A first of -1 leaves the value unwritten, and last is the IsLastLayered expected. Only a
    // class of "#32770" follows the setting; the other two rows keep 0 although it is 1.
    struct { const char* name; int first; const char* cls; int last; } cases[] = {
        {"dialog, missing", -1, "#32770", 0},
        {"dialog, 1", 1, "#32770", 1},
        {"dialog, 0", 0, "#32770", 0},
        {"ordinary window, 1", 1, "Ordinary", 0},
        {"framework window, 1", 1, "Afx:1234", 0},
    };
    for (auto c : cases) {
        // The value of the row before has to go, or the row that expects it missing would depend
        // on the order.
        lt::RegDeleteTree(lt::Key("Setting"));
        if (c.first >= 0) lt::RegWriteDword(lt::Key("Setting"), "AutoLayerDialogFirst", c.first);
        CWindowSetting s;
        s.Load(c.cls, "New one");
        Numbers expected = kDefaults;
        expected.v[2] = c.last;
        EXPECT_EQ(expected, Of(s)) << c.name;
    }
    // AutoLayerDialogFirst is still 1 from the last row, so the 0 read back can only come from the
    // dialog's own record.
    lt::RegWriteDword(lt::RecordKey("DialogList", "Known"), "IsLastLayered", 0);
    CWindowSetting known;
    known.Load("#32770", "Known");
    EXPECT_EQ(0, known.IsLastLayered) << "a recorded dialog keeps its own state";
    EXPECT_FALSE(lt::RegKeyExists(lt::RecordKey("DialogList", "New one"))) << "Load creates nothing";
}

TEST(WindowSetting, AutoLayeredModeOutsideTheRangeBecomesZero) {
    const std::string key = lt::RecordKey("WindowList", "Modes");
    // Only 0, 1 and 2 are kept. 0xFFFFFFFF would be -1 as an int, so the lower end of the range
    // matters as well as the upper.
    for (DWORD stored : {0u, 1u, 2u, 3u, 7u, 0xFFFFFFFFu}) {
        lt::RegWriteDword(key, "AutoLayeredMode", stored);
        CWindowSetting s;
        s.Load("Modes", "");
        EXPECT_EQ(stored <= 2 ? static_cast<int>(stored) : 0, s.AutoLayeredMode) << "stored " << stored;
    }
    // Save corrects the member along with the stored value, so the object and the registry agree
    // afterwards.
    for (int mode : {5, -1}) {
        CWindowSetting s;
        s.Load("Modes", "");
        s.AutoLayeredMode = mode;
        s.Save();
        EXPECT_EQ(0, s.AutoLayeredMode) << "record, mode " << mode;
        // Starting from 9 means that a read that fails cannot pass for a stored 0.
        DWORD v = 9;
        lt::RegReadDword(key, "AutoLayeredMode", &v);
        EXPECT_EQ(0u, v) << "written, mode " << mode;
    }
}

TEST(WindowSetting, WrongTypedValuesReadAsBytesThatFitElseZero) {
    const std::string key = lt::RecordKey("WindowList", "Odd");
    const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Three bytes fit into a DWORD and are taken with the lowest first, the rest being zero: 61 62
    // 00 gives 0x6261.
    lt::RegWriteString(key, "UniqueLayeredRate", "ab");           // 61 62 00
    // Twelve bytes with the ending zero do not fit, so the member becomes 0 and not its default.
    lt::RegWriteString(key, "AvalableTitlebar", "a long text");
    lt::RegWriteRaw(key, "ColorKey", REG_BINARY, eight, sizeof(eight));
    // A single byte of 1 fits, and the three missing bytes count as zero, so the value is 1.
    lt::RegWriteRaw(key, "IsLastLayered", REG_BINARY, eight, 1);
    CWindowSetting s;
    s.Load("Odd", "");
    EXPECT_EQ(0x6261, s.UniqueLayeredRate);
    EXPECT_EQ(0, s.AvalableTitlebar);
    EXPECT_EQ(0u, s.ColorKey);
    EXPECT_EQ(1, s.IsLastLayered);
}

TEST(WindowSetting, SingleValueWritesAndQuery) {
    CWindowSetting s;
    s.Load("#32770", "Single");
    s.IsLastLayered = 1;
    // With no record yet, this creates the key with the one value. The other fields are not
    // written, so a later Load reads them as 0.
    s.SaveLastLayered();
    const std::string key = lt::RecordKey("DialogList", "Single");
    EXPECT_EQ(std::vector<std::string>{"IsLastLayered"}, lt::RegValueNames(key));

    s.SaveDword("Anything", 0xDEADBEEF);
    s.SaveString("Text", "ルーモ");
    DWORD v = 0, size = 0;
    EXPECT_TRUE(lt::RegReadDword(key, "Anything", &v));
    EXPECT_EQ(0xDEADBEEFu, v);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), lt::RegValueType(key, "Text", &size));
    // The stored size includes the terminating zero, as REG_SZ data should.
    EXPECT_EQ(sizeof("ルーモ"), size);

    CWindowSetting fresh;
    fresh.Load("QueriedOnly", "");
    // Asking for a value creates the key even when there is nothing to find, unlike Load, which
    // leaves the registry as it is.
    fresh.QueryValue("Whatever");
    EXPECT_TRUE(lt::RegKeyExists(lt::RecordKey("WindowList", "QueriedOnly")));
    EXPECT_TRUE(lt::RegValueNames(lt::RecordKey("WindowList", "QueriedOnly")).empty());
}

}  // namespace
