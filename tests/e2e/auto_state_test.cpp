// The state windows get when the running program first meets them, from the
// records written before it starts.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

// One DWORD to store in a window's record before the program starts; a row's list of these may be
// empty.
struct Value {
    const char* name;
    DWORD value;
};

// Acts as a program changing its own window's look. The style bit is set first because
// SetLayeredWindowAttributes fails on a window without WS_EX_LAYERED, and it is ORed in so the
// other extended styles survive. With LWA_ALPHA alone, the colour key argument of 0 is ignored.
void MakeLayered(HWND hwnd, BYTE alpha) {
    SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd, 0, alpha, LWA_ALPHA);
}

class AutoState : public lt::FirstStartFixture {};

// Alpha as lt::Alpha reads it: -1 for an opaque window.
constexpr int kOpaque = -1;

TEST_F(AutoState, FirstStateFollowsTheRecord) {
    lt::RegWriteDword(lt::Key("Setting"), "DefaultLayeredRate", 40);  // alpha 102
    lt::RegWriteDword(lt::Key("Setting"), "AutoLayerDialogFirst", 1);

    enum After { kNone, kStaysLeftAlone, kTurnedOpaque };
    struct Row {
        const char* name;
        const char* cls;  // "#32770": a dialog box, identified by its title
        const char* args;
        std::vector<Value> record;  // empty: no record at all
        int alpha;                  // the state it settles in
        After afterRelayer;         // once settled, another program makes it layered (alpha 200)
    } rows[] = {
        {"mode 1, global rate", "AutoGlobalRate", "", {{"AutoLayeredMode", 1}}, 102, kNone},
        {"mode 1, own rate", "AutoOwnRate", "",
         {{"AutoLayeredMode", 1}, {"IsUseUniqueTransparentRate", 1}, {"UniqueLayeredRate", 30}}, 76, kNone},
        {"mode 0, last translucent", "AutoLastOn", "", {{"AutoLayeredMode", 0}, {"IsLastLayered", 1}}, 102, kNone},
        {"mode 0, last opaque, layered by its program", "AutoLastOff", "--layered 200",
         {{"AutoLayeredMode", 0}, {"IsLastLayered", 0}}, kOpaque, kStaysLeftAlone},
        {"mode 2 is made opaque once", "AutoNever", "--layered 200", {{"AutoLayeredMode", 2}}, kOpaque, kStaysLeftAlone},
        {"DisableSetting, mode 1", "AutoDisabledOn", "", {{"AutoLayeredMode", 1}, {"DisableSetting", 1}}, kOpaque, kNone},
        {"DisableSetting, mode 2", "AutoDisabledOff", "--layered 200", {{"AutoLayeredMode", 2}, {"DisableSetting", 1}},
         200, kNone},
        {"dialog never seen, AutoLayerDialogFirst 1", "#32770", "", {}, 102, kNone},
        {"file dialog", "#32770", "--defview", {}, kOpaque, kTurnedOpaque},
        {"item dialog, mode 1", "#32770", "--item-dialog DUIViewWndClassName", {{"AutoLayeredMode", 1}}, kOpaque, kTurnedOpaque},
    };

    std::vector<lt::HelperWindow> windows;
    for (const Row& row : rows) {
        bool dialog = std::string(row.cls) == "#32770";
        std::string key = dialog ? lt::RecordKey("DialogList", row.name) : lt::RecordKey("WindowList", row.cls);
        for (const Value& v : row.record) lt::RegWriteDword(key, v.name, v.value);
        std::string args = std::string("--class \"") + row.cls + "\" " + row.args;
        windows.push_back(lt::StartHelper(row.name, args));
        ASSERT_NE(nullptr, windows.back().hwnd) << row.name;
    }

    ASSERT_NO_FATAL_FAILURE(StartLumo());
    auto settled = [&] {
        for (size_t i = 0; i < windows.size(); ++i)
            if (lt::Alpha(windows[i].hwnd) != rows[i].alpha) return false;
        return true;
    };
    lt::WaitUntil(settled, 5000);
    lt::PumpFor(300);  // more ticks change nothing
    for (size_t i = 0; i < windows.size(); ++i) EXPECT_EQ(rows[i].alpha, lt::Alpha(windows[i].hwnd)) << rows[i].name;

    for (size_t i = 0; i < windows.size(); ++i)
        if (rows[i].afterRelayer != kNone) MakeLayered(windows[i].hwnd, 200);
    lt::PumpFor(500);
    for (size_t i = 0; i < windows.size(); ++i) {
        if (rows[i].afterRelayer == kStaysLeftAlone) {
            EXPECT_EQ(200, lt::Alpha(windows[i].hwnd)) << rows[i].name << ": handled windows are left alone";
        }
        if (rows[i].afterRelayer == kTurnedOpaque) {
            EXPECT_EQ(kOpaque, lt::Alpha(windows[i].hwnd)) << rows[i].name << ": never stays translucent";
        }
    }
}

TEST_F(AutoState, DialogNeverSeenStaysOpaqueWithoutAutoLayerDialogFirst) {
    lt::RegWriteDword(lt::Key("Setting"), "AutoLayerDialogFirst", 0);
    // Starts translucent so that the wait for an unlayered window below sees a real change and
    // cannot pass at once.
    lt::HelperWindow dialog = lt::StartHelper("a new dialog", "--class #32770 --layered 200");
    ASSERT_NE(nullptr, dialog.hwnd);
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    EXPECT_TRUE(lt::WaitUntil([&] { return !lt::Layered(dialog.hwnd); }, 5000));
    EXPECT_FALSE(lt::RegKeyExists(lt::RecordKey("DialogList", "a new dialog"))) << "nothing is saved";
}

}  // namespace
