// The slider popup, opened and driven as a user does: Ctrl with a real wheel
// click on another program's title bar, a real drag of the thumb with the X
// pointer, Enter and Esc through the popup's own keyboard handling.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>

#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"
#include "tests/support/remote_controls.h"

namespace {

const char kCaption[] = "<薄い　 　　　透明度の設定　 　　　>濃い";
const char kTitle[] = "スライダーの的";
const char kClass[] = "LumoPopupTarget";
const int kDefaultAlpha = 178;  // DefaultLayeredRate 70

class RatePopup : public lt::LumoFixture {
protected:
    void SetUp() override {
        lt::RegWriteDword(Record(), "AutoLayeredMode", 1);  // translucent at the default rate, no own rate
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        target = lt::StartHelper(kTitle, std::string("--class ") + kClass + " --count-input --pos 400 300 500 350");
        ASSERT_NE(nullptr, target.hwnd);
        ASSERT_TRUE(lt::WaitUntil([&] { return lt::Alpha(target.hwnd) == kDefaultAlpha; }, 10000));
    }
    static std::string Record() { return lt::RecordKey("WindowList", kClass); }
    HWND Popup() const {
        return lt::VisibleWindow(Pid(), "#32770", kCaption);
    }
    // Ctrl and a wheel click on the target's title bar; the popup that opened, or null.
    // The target is the foreground window first, as when the user works in it: then
    // the keys reach its thread, and lumo reads them as the hook reports the click.
    HWND Open() {
        if (!lt::MakeForeground(target.hwnd)) return nullptr;
        HWND before = Popup(), opened = nullptr;
        // A press near the last one soon after it would be a double click.
        POINT pt = lt::TitleBarPoint(target.hwnd);
        pt.x += 12 * (m_nClicks++ % 8);
        bool ok = lt::MiddleClick(target.hwnd, pt, lt::kCtrl, [&] {
            HWND p = Popup();
            if (p && p != before) opened = p;
            return opened != nullptr;
        });
        return ok ? opened : nullptr;
    }
    static HWND Slider(HWND popup) { return GetDlgItem(popup, 1000); }
    // Drags the thumb to x (screen) and lets go; true once the popup has hidden.
    static bool DragTo(HWND popup, LONG x) {
        RECT thumb = lt::SliderThumb(Slider(popup));
        POINT from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
        return lt::Drag(from, POINT{x, from.y}, [&] { return !IsWindowVisible(popup); });
    }
    // Posted to the focused slider, so it takes the popup's own keyboard path (IsDialogMessage).
    static void Key(HWND popup, UINT vk) {
        PostMessageA(Slider(popup), WM_KEYDOWN, vk, 1);
        PostMessageA(Slider(popup), WM_KEYUP, vk, 0xC0000001);
    }

    lt::HelperWindow target;
    int m_nClicks = 0;
};

TEST_F(RatePopup, OpensAtTheRateAndEnterOrEscApplyNothing) {
    HWND first = Open();
    ASSERT_NE(nullptr, first) << "Ctrl + wheel click opens the popup";
    EXPECT_EQ(69, lt::SliderPos(Slider(first))) << "alpha 178 reads back as rate 69";
    EXPECT_TRUE(GetWindowLongA(first, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(lumo.main, GetWindow(first, GW_OWNER));

    Key(first, VK_ESCAPE);
    EXPECT_TRUE(lt::WaitUntil([&] { return !IsWindowVisible(first); }, 5000)) << "Esc hides it";
    EXPECT_TRUE(IsWindow(first)) << "hidden, not destroyed";

    HWND second = Open();
    ASSERT_NE(nullptr, second);
    EXPECT_FALSE(IsWindow(first)) << "the next opening destroys the old popup";
    EXPECT_EQ(1u, lt::FindWindows(Pid(), "#32770", kCaption).size());
    Key(second, VK_RETURN);
    EXPECT_TRUE(lt::WaitUntil([&] { return !IsWindowVisible(second); }, 5000)) << "Enter hides it";

    lt::PumpFor(300);
    EXPECT_EQ(kDefaultAlpha, lt::Alpha(target.hwnd));
    EXPECT_EQ(static_cast<DWORD>(REG_NONE), lt::RegValueType(Record(), "IsLastLayered")) << "nothing stored";
}

TEST_F(RatePopup, ReleasingTheThumbApplies) {
    DWORD v = 0;
    HWND popup = Open();
    ASSERT_NE(nullptr, popup);
    const RECT channel = lt::SliderChannel(Slider(popup));
    // The popup sits at the screen's left edge: the pointer can go no further than x = 0.
    ASSERT_TRUE(DragTo(popup, channel.left > 40 ? channel.left - 40 : 0)) << "let go beyond the faint end";
    EXPECT_EQ(0, lt::SliderPos(Slider(popup)));
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(target.hwnd) == 12; }, 5000)) << "0 to 4 apply rate 5";
    EXPECT_TRUE(lt::RegReadDword(Record(), "IsLastLayered", &v));
    EXPECT_EQ(1u, v);
    for (const char* name : {"UniqueLayeredRate", "IsUseUniqueTransparentRate"})
        EXPECT_EQ(static_cast<DWORD>(REG_NONE), lt::RegValueType(Record(), name)) << name << ": the rate is not stored";

    popup = Open();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(4, lt::SliderPos(Slider(popup))) << "alpha 12 reads back as rate 4";
    ASSERT_TRUE(DragTo(popup, channel.right + 40)) << "let go beyond the dense end";
    EXPECT_TRUE(lt::WaitUntil([&] { return !lt::Layered(target.hwnd); }, 5000)) << "100 makes it opaque";
    EXPECT_TRUE(lt::RegReadDword(Record(), "IsLastLayered", &v));
    EXPECT_EQ(0u, v);

    popup = Open();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(100, lt::SliderPos(Slider(popup))) << "an opaque window shows 100";
    ASSERT_TRUE(DragTo(popup, (channel.left * 2 + channel.right) / 3));
    const int pos = lt::SliderPos(Slider(popup));
    EXPECT_GT(pos, 5);
    EXPECT_LT(pos, 100);
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(target.hwnd) == pos * 255 / 100; }, 5000))
        << "the rate where the thumb was let go: " << pos;
    EXPECT_EQ(static_cast<DWORD>(REG_NONE), lt::RegValueType(Record(), "UniqueLayeredRate"));
}

}  // namespace
