// Windows that draw themselves with UpdateLayeredWindow (per-pixel alpha). Their
// attributes set or their style cleared, every later frame of their program
// fails: the running program leaves them as they are, whatever their record
// says or the user asks, and remembers nothing for them.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

const std::vector<UINT> kExit = {VK_END, VK_RETURN};

DWORD Frames(const std::string& title, const char* name) {
    DWORD n = 0;
    lt::RegReadDword("Software\\LumoTest\\PerPixel\\" + title, name, &n);
    return n;
}

// The helper goes on drawing, every frame taken, and keeps its style.
void ExpectStillDrawing(const std::string& title, HWND hwnd, const char* when) {
    const DWORD calls = Frames(title, "Calls");
    EXPECT_TRUE(lt::WaitUntil([&] { return Frames(title, "Calls") >= calls + 5; }, 5000)) << title << ", " << when;
    EXPECT_EQ(0u, Frames(title, "Failures")) << title << ", " << when << ": error " << Frames(title, "LastError");
    EXPECT_TRUE(lt::Layered(hwnd)) << title << ", " << when;
}

class PerPixel : public lt::LumoFixture {};

// Met by the scan at the start or by the hooks later, with no record (the
// first meeting used to make a layered window opaque) or one that makes its
// class translucent at every start; and the restore at exit. A window its
// program layered with attributes keeps today's rule.
TEST_F(PerPixel, NeitherTheFirstMeetingNorARecordNorTheExitTouchesIt) {
    lt::RegWriteDword(lt::Key("Setting"), "AutoDisLayerEnd", 1);
    struct Row {
        const char* cls;
        const char* args;
        bool modeOne;     // AutoLayeredMode 1 for its class
        bool afterStart;  // appears once the program runs
        bool drawsItself;
    } rows[] = {
        {"LumoDrawnNoRecord", "--per-pixel 30", false, false, true},
        {"LumoDrawnModeOne", "--per-pixel 30", true, false, true},
        {"LumoDrawnLater", "--per-pixel 30", false, true, true},
        {"LumoDrawnLaterModeOne", "--per-pixel 30", true, true, true},
        {"LumoOwnAlpha", "--layered 200", false, false, false},
    };
    std::vector<lt::HelperWindow> windows(std::size(rows));
    auto start = [&](bool afterStart) {
        for (size_t i = 0; i < std::size(rows); ++i) {
            const Row& row = rows[i];
            if (row.afterStart != afterStart) continue;
            if (row.modeOne) lt::RegWriteDword(lt::RecordKey("WindowList", row.cls), "AutoLayeredMode", 1);
            windows[i] = lt::StartHelper(row.cls, std::string("--class ") + row.cls + " " + row.args);
            ASSERT_NE(nullptr, windows[i].hwnd) << row.cls;
        }
    };
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    ASSERT_NO_FATAL_FAILURE(start(true));
    for (size_t i = 0; i < std::size(rows); ++i) {
        if (rows[i].drawsItself) continue;
        EXPECT_TRUE(lt::WaitUntil([&] { return !lt::Layered(windows[i].hwnd); }, 5000)) << rows[i].cls << ": made opaque when met";
    }
    lt::PumpFor(1000);  // ticks and retries enough

    for (size_t i = 0; i < std::size(rows); ++i) {
        if (!rows[i].drawsItself) continue;
        ExpectStillDrawing(rows[i].cls, windows[i].hwnd, "with the program running");
        const std::string record = lt::RecordKey("WindowList", rows[i].cls);
        EXPECT_EQ(static_cast<DWORD>(REG_NONE), lt::RegValueType(record, "IsLastLayered")) << rows[i].cls;
    }

    ASSERT_NO_FATAL_FAILURE(Choose(kExit));
    ASSERT_NE(static_cast<DWORD>(STILL_ACTIVE), lumo.proc.Wait(10000)) << "the program ends";
    for (size_t i = 0; i < std::size(rows); ++i)
        if (rows[i].drawsItself) ExpectStillDrawing(rows[i].cls, windows[i].hwnd, "after the restore at exit");
}

// The toggle tool with the window in front, then a real wheel click on its
// title bar: nothing changes and nothing is saved. The same commands on a
// window its program layered with attributes toggle it, as they always did.
TEST_F(PerPixel, CommandsOnItDoNothing) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    struct Row {
        const char* cls;
        const char* args;
        bool drawsItself;
    } rows[] = {
        {"LumoDrawnTarget", "--per-pixel 30", true},
        {"LumoOwnAlphaTarget", "--layered 200", false},
    };
    for (const Row& row : rows) {
        lt::HelperWindow h = lt::StartHelper(row.cls, std::string("--class ") + row.cls + " " + row.args +
                                                           " --count-input --pos 200 150 500 350");
        ASSERT_NE(nullptr, h.hwnd) << row.cls;
        lt::PumpFor(300);  // met by the scan
        if (!row.drawsItself) {
            ASSERT_TRUE(lt::WaitUntil([&] { return !lt::Layered(h.hwnd); }, 5000)) << row.cls << ": made opaque when met";
        }
        const std::string record = lt::RecordKey("WindowList", row.cls);
        auto lastLayered = [&] {
            DWORD v = 9;
            return lt::RegReadDword(record, "IsLastLayered", &v) ? static_cast<int>(v) : -1;
        };

        ASSERT_TRUE(lt::MakeForeground(h.hwnd)) << row.cls;
        EXPECT_EQ(0u, lt::RunToggle()) << row.cls;
        if (row.drawsItself) {
            ExpectStillDrawing(row.cls, h.hwnd, "after the toggle tool");
        } else {
            EXPECT_TRUE(lt::Layered(h.hwnd)) << row.cls << ": the tool toggles it";
        }
        EXPECT_EQ(row.drawsItself ? -1 : 1, lastLayered()) << row.cls << ", after the toggle tool";

        ASSERT_TRUE(lt::MiddleClick(h.hwnd, lt::TitleBarPoint(h.hwnd), lt::kNoKey,
                                    [&] { return lt::HelperInputCount(row.cls, "NcWheel") == 1; }))
            << row.cls << ": the press did not reach the window";
        if (row.drawsItself) {
            ExpectStillDrawing(row.cls, h.hwnd, "after a wheel click");
        } else {
            EXPECT_FALSE(lt::Layered(h.hwnd)) << row.cls << ": the wheel click toggles it back";
        }
        EXPECT_EQ(row.drawsItself ? -1 : 0, lastLayered()) << row.cls << ", after a wheel click";
        h.Close();
    }
}

}  // namespace
