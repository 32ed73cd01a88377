#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/classify.h"
#include "engine/layered.h"
#include "engine/window_identity.h"
#include "tests/support/lumo_test.h"

namespace {

// Windows of the test helper, started together and found by process and class.
struct Targets {
    std::vector<lt::Process> procs;
    std::vector<std::string> args;
    std::vector<HWND> windows;

    void Start(const std::vector<std::string>& startArgs) {
        args = startArgs;
        procs.resize(args.size());
        for (size_t i = 0; i < args.size(); ++i) procs[i].Start("lumo_testhelper.exe", args[i]);
    }
    // Waits for each window, and for the shown ones until they are shown.
    bool Find(const std::vector<std::string>& classes) {
        windows.clear();
        for (size_t i = 0; i < classes.size(); ++i) {
            HWND w = lt::WaitForWindow(procs[i].Pid(), classes[i].c_str(), nullptr, 20000);
            if (w && args[i].find("--hidden") == std::string::npos)
                lt::WaitUntil([&] { return IsWindowVisible(w) != 0; }, 5000);
            windows.push_back(w);
        }
        return std::find(windows.begin(), windows.end(), nullptr) == windows.end();
    }
};

std::string Args(const char* title, const std::string& cls, const char* extra) {
    return "--title \"" + std::string(title) + "\" --class \"" + cls + "\" " + extra;
}

// The program's own main window, here a window of the test process.
struct StandInMain {
    HWND hwnd = CreateWindowExA(0, "STATIC", "stand-in main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ~StandInMain() { DestroyWindow(hwnd); }
};

TEST(Eligibility, RealWindowsInBothModes) {
    StandInMain mainWnd;
    ASSERT_NE(nullptr, mainWnd.hwnd);
    char owner[64];
    std::snprintf(owner, sizeof(owner), "--owner %lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(mainWnd.hwnd)));

    struct Row {
        const char* name;
        const char* title;
        std::string cls;
        std::string extra;
        int strict, relaxed, layerable, kind, taskbar;
        int layeredAfter;  // -1: not checked
    };
    std::vector<Row> rows = {
        {"ordinary", "Plain", "LtPlain", "", 1, 1, 1, -1, 0, -1},
        {"untitled", "", "LtUntitled", "", 0, 0, 1, -1, 0, -1},
        {"untitled hidden disabled", "", "LtUntitledHidden", "--hidden --disabled", 0, 0, 1, -1, 0, -1},
        {"invisible", "Hidden", "LtHidden", "--hidden", 0, 1, 1, -1, 0, -1},
        {"disabled", "Disabled", "LtDisabled", "--disabled", 0, 1, 1, -1, 0, -1},
        {"message box owned by the main window", "Owned box", "#32770", owner, 0, 0, 1, -1, 0, -1},
        {"file dialog made translucent", "Open", "#32770", "--defview --layered 128", 1, 1, 0, -1, 0, 0},
        {"plain dialog box", "Box", "#32770", "--layered 128", 1, 1, 1, -1, 0, 1},
        {"folder view outside a dialog box", "View", "LtView", "--defview --layered 128", 1, 1, 1, -1, 0, 1},
        {"item dialog made translucent", "Open", "#32770", "--item-dialog DUIViewWndClassName --layered 128", 1, 1, 0, -1, 0, 0},
        {"folder view deep in a plain dialog box", "Deep", "#32770", "--item-dialog LtPane --layered 128", 1, 1, 1, -1, 0, 1},
        {"item dialog's tree outside a dialog box", "Items", "LtItems", "--item-dialog DUIViewWndClassName --layered 128",
         1, 1, 1, -1, 0, 1},
        {"menu", "", "#32768", "", 0, 0, 1, 4, 0, -1},
        {"hidden taskbar", "Taskbar", "Shell_TrayWnd", "--hidden", 0, 0, 1, 1, 0, -1},
        {"long class starting like the taskbar", "Long", "Shell_TrayWndWithAVeryLongNameX", "", 1, 1, 1, -1, 0, -1},
    };
    const struct { const char* cls; int kind; } excluded[] = {
        {"msvb_lib_tooltips", 5}, {"tooltips_class32", 5}, {"msime98toolbar", 3}, {"OleDdeWndClass", -1},
        {"ATOKPaletteCommonWnd", 3}, {"SysFader", -1}, {"SysDragImage", -1}, {"ThunderRT6Main", -1},
        {"ThunderRT5Main", -1}, {"TApplication", -1}, {"BaseBar", 2}, {"DV2ControlHost", 2},
        {"CiceroUIWndFrame", 3}, {"AgentAnim", -1}, {"IDEOwner", -1}, {"Progman", 0}, {"Shell_TrayWnd", 1}};
    for (auto e : excluded)
        rows.push_back({e.cls, "Excluded", e.cls, "", 0, 0, 1, e.kind, std::string(e.cls) == "Shell_TrayWnd", -1});

    std::vector<std::string> args, classes;
    for (const Row& r : rows) {
        args.push_back(Args(r.title, r.cls, r.extra.c_str()));
        classes.push_back(r.cls);
    }
    Targets t;
    t.Start(args);
    ASSERT_TRUE(t.Find(classes));

    OwnWindows self;
    self.main = mainWnd.hwnd;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        HWND w = t.windows[i];
        EXPECT_EQ(r.strict, IsEligibleWindow(self, w, 0)) << r.name << ", strict";
        EXPECT_EQ(r.relaxed, IsEligibleWindow(self, w, 1)) << r.name << ", relaxed";
        EXPECT_EQ(r.layerable, CanBeLayered(w, lt::ClassName(w).c_str())) << r.name;
        EXPECT_EQ(r.kind, GetSpecialWindowKind(w)) << r.name;
        EXPECT_EQ(r.taskbar, IsVisibleTaskbar(w)) << r.name;
        if (r.layeredAfter >= 0) {
            EXPECT_EQ(r.layeredAfter, IsLayered(w)) << r.name << ", layered afterwards";
        }
    }
}

TEST(Eligibility, OwnWindowsShutdownAndVanishedWindows) {
    StandInMain mainWnd;
    Targets t;
    t.Start({Args("Target", "LtTarget", "")});
    ASSERT_TRUE(t.Find({"LtTarget"}));
    HWND w = t.windows[0];

    OwnWindows self;
    self.main = mainWnd.hwnd;
    ASSERT_EQ(1, IsEligibleWindow(self, w, 0));
    EXPECT_EQ(0, IsEligibleWindow(self, mainWnd.hwnd, 1)) << "the main window itself";
    for (int slot = 0; slot < 4; ++slot) {
        OwnWindows mine = self;
        mine.own[slot] = w;
        EXPECT_EQ(0, IsEligibleWindow(mine, w, 0)) << "own window " << slot;
        EXPECT_EQ(0, IsEligibleWindow(mine, w, 1)) << "own window " << slot;
    }
    OwnWindows closing = self;
    closing.closing = TRUE;
    EXPECT_EQ(0, IsEligibleWindow(closing, w, 0));
    EXPECT_EQ(0, IsEligibleWindow(closing, w, 1));

    t.procs[0].Kill();
    ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindow(w); }, 5000));
    EXPECT_EQ(0, IsEligibleWindow(self, w, 1));
    EXPECT_EQ(-1, GetSpecialWindowKind(w));
    EXPECT_EQ(0, IsVisibleTaskbar(w));
    EXPECT_EQ(1, CanBeLayered(w, "#32770"));
}

TEST(ListFilter, OffersWindowsByLayerabilityAndRecord) {
    struct Row {
        const char* name;
        const char* title;
        const char* cls;
        const char* extra;
        const char* recordCategory;  // null: no record
        const char* value;
        DWORD number;
        ListEntry hideOn, hideOff;
    };
    const ListEntry none{false, false}, grayed{true, false}, shown{true, true};
    const Row rows[] = {
        {"ordinary", "Plain", "LfPlain", "", nullptr, nullptr, 0, shown, shown},
        {"invisible", "Hidden", "LfHidden", "--hidden", nullptr, nullptr, 0, none, none},
        {"file dialog", "Open", "#32770", "--defview", nullptr, nullptr, 0, none, grayed},
        {"item dialog", "Save", "#32770", "--item-dialog DUIViewWndClassName", nullptr, nullptr, 0, none, grayed},
        {"draws itself (per-pixel alpha)", "Drawn", "LfPerPixel", "--per-pixel 50", nullptr, nullptr, 0, none, grayed},
        {"layered by its program with attributes", "Own", "LfOwnLayered", "--layered 200", nullptr, nullptr, 0, shown, shown},
        {"HideMenuItem 1", "H1", "LfHide1", "", "WindowList", "HideMenuItem", 1, none, none},
        {"HideMenuItem 2", "H2", "LfHide2", "", "WindowList", "HideMenuItem", 2, shown, shown},
        {"DisableMenu 1", "D1", "LfDisable1", "", "WindowList", "DisableMenu", 1, grayed, grayed},
        {"DisableMenu 2", "D2", "LfDisable2", "", "WindowList", "DisableMenu", 2, grayed, grayed},
        {"dialog box recorded by title", "Box", "#32770", "", "DialogList", "DisableMenu", 1, grayed, grayed},
    };
    std::vector<std::string> args, classes;
    for (const Row& r : rows) {
        args.push_back(Args(r.title, r.cls, r.extra));
        classes.push_back(r.cls);
        if (r.recordCategory)
            lt::RegWriteDword(lt::RecordKey(r.recordCategory, std::string(r.recordCategory) == "DialogList" ? r.title : r.cls),
                              r.value, r.number);
    }
    Targets t;
    t.Start(args);
    ASSERT_TRUE(t.Find(classes));

    StandInMain mainWnd;
    OwnWindows self;
    self.main = mainWnd.hwnd;
    for (size_t i = 0; i < std::size(rows); ++i) {
        for (BOOL hide : {TRUE, FALSE}) {
            const ListEntry expected = hide ? rows[i].hideOn : rows[i].hideOff;
            WindowIdentity id(t.windows[i]);
            ListEntry got = FilterListedWindow(self, id, hide);
            EXPECT_EQ(expected.listed, got.listed) << rows[i].name << ", hide " << hide;
            EXPECT_EQ(expected.enabled, got.enabled) << rows[i].name << ", hide " << hide;
        }
    }
}

}  // namespace
