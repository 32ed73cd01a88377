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

// What the two windows show, so that the translucent one reads at a glance as in front of the other: the
// text of the one behind shows through it and, past it, whole.
const char kMinutes[] =
    "--content \"定例会議 議事録||日時：12月3日（水）10:00～11:00|場所：第2会議室|出席：営業部 3名、開発部 4名||"
    "1. 新製品の発表日程|   発表会は2月10日に決まった。|2. 展示会の準備|   パネルとパンフレットを1月中に用意する。|"
    "3. 次回の定例会議|   12月17日（水）10:00から\"";
const char kNotes[] =
    "--content \"作業メモ||・見積書を金曜までに送る（山田さんの分も一緒に）|・会議室を予約する：12月17日 10:00～11:00|"
    "・発表会の資料を3部印刷して、前日までに配る|・展示会のパンフレットの原稿を確認して返す|"
    "・新しいノートパソコンにメールの設定をする|・年末の大掃除の担当を決める\"";

TEST_F(DialogShots, ScreenshotsForDocs) {
    // The default settings: a window met for the first time, made translucent by a wheel click.
    lt::HelperWindow below = lt::StartHelper("作業メモ.txt - テキストエディタ",
                                             std::string("--window-icon --pos 250 110 420 300 ") + kNotes);
    ASSERT_NE(nullptr, below.hwnd);
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    // Below the popup, which opens at the top left, so that the picture shows whose rate it sets.
    lt::HelperWindow target = lt::StartHelper(
        kTitle, std::string("--window-icon --class ") + kClass + " --count-input --pos 0 60 460 320 " + kMinutes);
    ASSERT_NE(nullptr, target.hwnd);
    ASSERT_TRUE(lt::MakeForeground(target.hwnd));

    // The settings dialog of its new record, compact and extended: the dialog alone.
    POINT pt = lt::TitleBarPoint(target.hwnd);
    pt.x = 340;
    const std::string caption = std::string(kTitle) + " - 半透明化の設定";
    HWND dlg = nullptr;
    ASSERT_TRUE(lt::MiddleClick(target.hwnd, pt, lt::kShift, [&] { return (dlg = lt::VisibleWindow(Pid(), "#32770", caption.c_str())) != nullptr; }));
    lt::PumpFor(500);
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("window-setting.bmp"), Around({dlg}, 0)));
    PostMessageA(GetDlgItem(dlg, 1007), BM_CLICK, 0, 0);
    ASSERT_TRUE(lt::WaitUntil([&] { return IsWindowVisible(GetDlgItem(dlg, 1000)) != FALSE; }, 5000));
    lt::PumpFor(500);
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("window-setting-extended.bmp"), Around({dlg}, 0)));
    PostMessageA(dlg, WM_CLOSE, 0, 0);
    ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindowVisible(dlg); }, 5000));

    // A wheel click makes it translucent at the default rate; with Ctrl the slider popup opens over it.
    ASSERT_TRUE(lt::MakeForeground(target.hwnd));
    pt.x = 260;
    lt::PumpFor(600);  // no double click
    ASSERT_TRUE(lt::MiddleClick(target.hwnd, pt, lt::kNoKey, [&] { return lt::Layered(target.hwnd); }));
    pt.x = 300;  // right of where the popup opens
    lt::PumpFor(600);
    HWND popup = nullptr;
    ASSERT_TRUE(lt::MiddleClick(target.hwnd, pt, lt::kCtrl, [&] { return (popup = lt::VisibleWindow(Pid(), "#32770", kPopupCaption)) != nullptr; }));
    lt::PumpFor(500);
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("rate-popup.bmp"), Around({popup, target.hwnd, below.hwnd}, 8)));
    PostMessageA(GetDlgItem(popup, 1000), WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindowVisible(popup); }, 5000));
}

}  // namespace
