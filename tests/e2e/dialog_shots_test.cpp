// The pictures of docs/: the slider popup over a translucent window, the
// settings dialog compact and extended. scripts/screenshots.sh runs this in the
// sandbox's compositor mode, where Wine draws the window's alpha.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <string>

#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

const char kPopupCaption[] = "<薄い　 　　　透明度の設定　 　　　>濃い";
const char kTitle[] = "議事録.txt - テキストエディタ";
const char kClass[] = "LumoDemoLayered";

RECT Around(std::initializer_list<HWND> windows, int margin) {
    RECT all{};
    bool first = true;
    for (HWND h : windows) {
        RECT r{};
        GetWindowRect(h, &r);
        if (first) all = r;
        else UnionRect(&all, &all, &r);
        first = false;
    }
    InflateRect(&all, margin, margin);
    if (all.left < 0) all.left = 0;
    if (all.top < 0) all.top = 0;
    return all;
}

class DialogShots : public lt::LumoFixture {};

TEST_F(DialogShots, ScreenshotsForDocs) {
    const std::string record = lt::RecordKey("WindowList", kClass);
    lt::RegWriteDword(record, "AutoLayeredMode", 1);
    lt::RegWriteDword(record, "IsUseUniqueTransparentRate", 1);
    lt::RegWriteDword(record, "UniqueLayeredRate", 60);
    lt::HelperWindow below = lt::StartHelper("作業メモ.txt - テキストエディタ", "--class LumoDemoEditor --pos 120 110 420 300");
    ASSERT_NE(nullptr, below.hwnd);
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    // Below the popup, which opens at the top left, so that the picture shows whose rate it sets.
    lt::HelperWindow target = lt::StartHelper(kTitle, std::string("--class ") + kClass + " --count-input --pos 0 60 460 320");
    ASSERT_NE(nullptr, target.hwnd);
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::Alpha(target.hwnd) == 153; }, 10000));
    ASSERT_TRUE(lt::MakeForeground(target.hwnd));

    POINT pt = lt::TitleBarPoint(target.hwnd);
    pt.x = 300;  // right of where the popup opens
    HWND popup = nullptr;
    ASSERT_TRUE(lt::MiddleClick(target.hwnd, pt, lt::kCtrl, [&] { return (popup = lt::VisibleWindow(Pid(), "#32770", kPopupCaption)) != nullptr; }));
    lt::PumpFor(500);
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("rate-popup.bmp"), Around({popup, target.hwnd, below.hwnd}, 8)));
    PostMessageA(GetDlgItem(popup, 1000), WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindowVisible(popup); }, 5000));

    ASSERT_TRUE(lt::MakeForeground(target.hwnd));
    pt.x = 340;
    const std::string caption = std::string(kTitle) + " - 半透明化の設定";
    HWND dlg = nullptr;
    lt::PumpFor(600);  // no double click
    ASSERT_TRUE(lt::MiddleClick(target.hwnd, pt, lt::kShift, [&] { return (dlg = lt::VisibleWindow(Pid(), "#32770", caption.c_str())) != nullptr; }));
    lt::PumpFor(500);
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("window-setting.bmp"), Around({dlg}, 8)));
    PostMessageA(GetDlgItem(dlg, 1007), BM_CLICK, 0, 0);
    ASSERT_TRUE(lt::WaitUntil([&] { return IsWindowVisible(GetDlgItem(dlg, 1000)) != FALSE; }, 5000));
    lt::PumpFor(500);
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("window-setting-extended.bmp"), Around({dlg}, 8)));
}

}  // namespace
