// A record served from a pass's cache is the one a fresh read would give:
// programs of a family keep their own records, and a write by this program
// or by a plugin during the pass is seen by the windows that follow.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/engine.h"
#include "engine/record_cache.h"
#include "engine/window_identity.h"
#include "tests/support/lumo_test.h"

namespace {

HWND MakeWindow(const char* cls, const char* title, DWORD style = 0) {
    return CreateWindowExA(0, cls, title, WS_OVERLAPPEDWINDOW | style, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

bool Register(const char* name) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

TEST(RecordCache, ProgramsOfAFamilyKeepTheirOwnRecords) {
    const char cls[] = "Chrome_WidgetWin_1";
    ASSERT_TRUE(Register(cls));
    lt::RegWriteDword(lt::RecordKey("ProgramList", "Chrome_WidgetWin_1\\browser.exe"), "AutoLayeredMode", 1);
    lt::RegWriteDword(lt::RecordKey("ProgramList", "Chrome_WidgetWin_1\\editor.exe"), "AutoLayeredMode", 2);
    HWND a = MakeWindow(cls, "page"), b = MakeWindow(cls, "page");
    RecordCache cache;
    WindowIdentity browser(a, cls, "browser.exe"), editor(b, cls, "editor.exe");
    EXPECT_EQ(1, cache.Load(browser).AutoLayeredMode);
    EXPECT_EQ(2, cache.Load(editor).AutoLayeredMode);
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST(RecordCache, AWriteDuringThePassIsSeenByTheWindowsThatFollow) {
    const char cls[] = "LumoCachedRecord";
    ASSERT_TRUE(Register(cls));
    lt::RegWriteDword(lt::RecordKey("WindowList", cls), "IsLastLayered", 0);
    HWND a = MakeWindow(cls, "same"), b = MakeWindow(cls, "same");
    RecordCache cache;
    WindowIdentity first(a, cls, ""), second(b, cls, "");
    CWindowSetting setting = cache.Load(first);
    EXPECT_EQ(0, setting.IsLastLayered);
    setting.IsLastLayered = 1;
    setting.SaveLastLayered();
    EXPECT_EQ(1, cache.Load(second).IsLastLayered);
    DestroyWindow(a);
    DestroyWindow(b);
}

// Writes the record of a class its own way, straight to the registry, in the
// AfterScanWindow pass over the first window of that class.
class RecordWritingPlugin : public IPluginPasses {
public:
    RecordWritingPlugin(const char* cls, std::string record) : m_cls(cls), m_record(std::move(record)) {}
    void RunPass(PluginPass pass, const PassArgs& args) override {
        char cls[256] = "";
        if (pass != PluginPass::AfterScanWindow || wrote || !args.status) return;
        if (GetClassNameA(args.status->hWnd, cls, sizeof(cls)) <= 0 || std::strcmp(cls, m_cls) != 0) return;
        lt::RegWriteDword(m_record, "IsLastLayered", 1);
        wrote = true;
    }
    bool Handles(PluginPass pass) const override { return pass == PluginPass::AfterScanWindow; }

    bool wrote = false;

private:
    const char* m_cls;
    std::string m_record;
};

TEST(RecordCache, APluginsWriteDuringATickIsSeenByTheWindowsThatFollow) {
    const char cls[] = "LumoPluginWrites";
    const int kWindows = 4;
    ASSERT_TRUE(Register(cls));
    const std::string record = lt::RecordKey("WindowList", cls);
    lt::RegWriteDword(record, "IsLastLayered", 0);
    HWND windows[kWindows];
    for (int i = 0; i < kWindows; ++i) windows[i] = MakeWindow(cls, ("written " + std::to_string(i)).c_str(), WS_VISIBLE);
    RecordWritingPlugin plugin(cls, record);
    CEngine engine;
    engine.SetPlugins(&plugin);
    engine.ScanTick();
    ASSERT_TRUE(plugin.wrote);
    int layered = 0;
    for (HWND h : windows) layered += lt::Layered(h) ? 1 : 0;
    EXPECT_EQ(kWindows - 1, layered) << "the first window keeps the record it was read with, the others take the plugin's";
    for (HWND h : windows) DestroyWindow(h);
}

}  // namespace
