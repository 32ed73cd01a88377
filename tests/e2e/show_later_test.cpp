// Windows that other programs create hidden and show later, each way a program
// shows a window, with the hooks that reach the program and without them: the
// scan reads a hidden window only at its turn when the program's activations
// are reported, and that must never make one late.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hook/hook_api.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

class ShowLaterOfBoth : public lt::HelperBitsFixture {};

// Shown with activation: translucent at its first paint when the hooks reach its
// program (the activation notice), and within a tick anyway. Shown without
// activation, or made visible with no message at all: within 100 ms.
TEST_P(ShowLaterOfBoth, HiddenWindowIsHandledWhenShown) {
    const DWORD kBoundMs = 100;
    struct Way {
        const char* how;
        bool activates;
    } ways[] = {{"show", true}, {"showna", false}, {"swp", false}, {"style", false}};
    struct Setup {
        const char* name;
        const char* copy;  // a copy of the program without this file; null: the program itself
        const char* leftOut;
    } setups[] = {{"as shipped", nullptr, nullptr},
                  {"without LumoHook.dll", "lumo-no-hook", LUMO_HOOK_DLL_NAME},
                  {"without lumohook64.exe", "lumo-no-host", LUMO_HOOK64_HOST_NAME}};
    int n = 0;  // every window has a class of its own, and so its own first-paint report
    for (const Setup& setup : setups) {
        const bool withoutOwnLibrary = setup.leftOut && std::string(setup.leftOut) == LUMO_HOOK_DLL_NAME;
        const bool withoutHost = setup.leftOut && !withoutOwnLibrary;
        options.exe = setup.copy ? lt::ProgramCopy(setup.copy, {setup.leftOut}) : "lumo.exe";
        ASSERT_FALSE(options.exe.empty()) << setup.name;
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        if (withoutHost) {  // the box naming the missing file
            HWND box = lt::FindMessageBox(Pid(), 10000);
            ASSERT_NE(nullptr, box) << setup.name;
            lt::PressButton(box, IDOK);
        }
        // Whether this program's events reach a library: under Wine a 64-bit one's
        // stop at LumoHook.dll's hooks, which lead each chain.
        const bool hooksReach = Bits() == 32 ? !withoutOwnLibrary
                                             : !withoutHost && (withoutOwnLibrary || !lt::UnderWine());

        struct Shown {
            const Way* way;
            std::string cls;
            lt::HelperWindow helper;
            DWORD visibleAt = 0, layeredAt = 0;
        };
        std::vector<Shown> shown;
        for (const Way& way : ways) {
            Shown s;
            s.way = &way;
            s.cls = std::string("LumoShowLater") + std::to_string(++n);
            lt::RegWriteDword(lt::RecordKey("WindowList", s.cls), "AutoLayeredMode", 1);
            // Hidden for a while first, so the scan has read them hidden.
            s.helper = Helper(s.cls, "--class " + s.cls + " --report --pos " + std::to_string(100 + n % 4 * 60) +
                                         " 100 300 200 --hidden --show-later " + std::to_string(1500 + n % 4 * 400) + " " + way.how);
            ASSERT_NE(nullptr, s.helper.hwnd) << setup.name << ", " << way.how;
            EXPECT_FALSE(IsWindowVisible(s.helper.hwnd)) << setup.name << ", " << way.how;
            shown.push_back(std::move(s));
        }
        const DWORD start = GetTickCount();
        bool pending = true;
        while (pending && GetTickCount() - start < 20000) {
            pending = false;
            for (Shown& s : shown) {
                const DWORD now = GetTickCount();
                if (!s.visibleAt && IsWindowVisible(s.helper.hwnd)) s.visibleAt = now;
                if (s.visibleAt && !s.layeredAt && lt::Layered(s.helper.hwnd)) s.layeredAt = now;
                if (!s.layeredAt) pending = true;
            }
            Sleep(5);
        }
        for (Shown& s : shown) {
            const std::string what = std::string(setup.name) + ", " + s.way->how;
            ASSERT_NE(0u, s.visibleAt) << what << ": shown";
            ASSERT_NE(0u, s.layeredAt) << what << ": made translucent";
            EXPECT_LE(s.layeredAt - s.visibleAt, kBoundMs) << what;
            if (s.way->activates && hooksReach) {
                DWORD ex = 0;
                const std::string paint = "Software\\LumoTest\\FirstPaint\\" + s.cls;
                ASSERT_TRUE(lt::WaitUntil([&] { return lt::RegReadDword(paint, "ExStyle", &ex); }, 5000)) << what;
                EXPECT_TRUE(ex & WS_EX_LAYERED) << what << ": translucent at its first paint";
            }
            s.helper.Close();
        }
    }
}

LT_OVER_HELPER_BITS(ShowLaterOfBoth);

}  // namespace
