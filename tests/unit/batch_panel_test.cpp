// The batch change panel's decisions, and the panel itself over the engine
// alone with windows of another program.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/batch_panel.h"
#include "dialogs/batch_rules.h"
#include "framework/common_controls.h"
#include "framework/raii.h"
#include "res/resource.h"
#include "tests/support/engine_rig.h"
#include "tests/support/lumo_test.h"

namespace {

TEST(BatchRules, SliderShowsTheMeanRateSummedInSinglePrecision) {
    struct { const char* name; std::vector<int> rates; int position; } cases[] = {
        {"69 and 80", {69, 80}, 25},
        {"one opaque window", {100}, 0},
        {"one faintest window", {0}, 100},
        {"three at 70", {70, 70, 70}, 30},
        {"six at 50: the single-precision sum lies below 50", {50, 50, 50, 50, 50, 50}, 50},
        {"six at 49: the sum lies above 49", {49, 49, 49, 49, 49, 49}, 50},
    };
    for (auto& c : cases) EXPECT_EQ(c.position, BatchSliderPosition(c.rates.data(), c.rates.size())) << c.name;
}

TEST(BatchRules, ReleaseCountsAbove95As95AndOnlyTheTopAsOpaque) {
    struct { int released, position, rate, layered; } cases[] = {
        {0, 0, 100, 0}, {1, 1, 99, 1}, {40, 40, 60, 1}, {95, 95, 5, 1}, {96, 95, 5, 1}, {100, 95, 5, 1},
    };
    for (auto& c : cases) {
        BatchChange change = BatchChangeFor(c.released);
        EXPECT_EQ(c.position, change.position) << c.released;
        EXPECT_EQ(c.rate, change.rate) << c.released;
        EXPECT_EQ(c.layered, change.layered) << c.released;
    }
}

// The engine sees the panel as the program's own window, as the main window reports it.
class PanelUi : public IEngineUi {
public:
    explicit PanelUi(const CBatchPanelDlg& panel) : m_panel(panel) {}
    void FillOwnWindows(OwnWindows& own) const override { own.own[3] = m_panel.Hwnd(); }

private:
    const CBatchPanelDlg& m_panel;
};

class BatchPanelInProcess : public ::testing::Test {
protected:
    BatchPanelInProcess() : ui(panel) {
        fw::InitCommonControlsOnce();
        rig.engine.SetUi(&ui);
    }
    HWND List() const { return GetDlgItem(panel.Hwnd(), IDC_BATCH_LIST); }
    int Image(int row) const {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        SendMessageA(List(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    }
    int ImageCount() const {
        return ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(SendMessageA(List(), LVM_GETIMAGELIST, LVSIL_SMALL, 0)));
    }
    int Row(HWND hwnd) const {
        for (size_t i = 0; i < panel.Windows().size(); ++i)
            if (panel.Windows()[i] == hwnd) return static_cast<int>(i);
        return -1;
    }
    void Refresh() { SendMessageA(panel.Hwnd(), WM_COMMAND, MAKEWPARAM(IDC_BATCH_REFRESH, BN_CLICKED), 0); }
    // The rest of the list comes on the panel's timer.
    bool Filled() { return lt::WaitUntil([&] { return !panel.Filling(); }, 30000, 5); }

    lt::EngineRig rig;
    CBatchPanelDlg panel;
    PanelUi ui;
};

// Windows on a thread of their own, which answers icon queries as another
// program would. (Under Wine a window of another process answers no
// WM_GETICON at all, so the icons cannot be checked with the test helper.)
class WindowThread {
public:
    struct WindowIcons {
        const char* title;
        LPCSTR classSmall, classBig, messageSmall, messageBig;  // stock icons, or null
    };
    // Each WM_GETICON is answered this late; the one numbered refreshAt first
    // sends the panel its refresh, while the panel waits for the answer.
    static inline std::atomic<int> iconDelayMs{0}, iconQueries{0}, refreshAt{-1};
    static inline std::atomic<HWND> refreshPanel{nullptr};
    explicit WindowThread(std::vector<WindowIcons> icons) : m_icons(std::move(icons)) {
        m_ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this] { Run(); });
        WaitForSingleObject(m_ready, 10000);
    }
    ~WindowThread() {
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
        CloseHandle(m_ready);
    }
    HWND Window(size_t i) const { return m_windows[i]; }
    void Close(size_t i) { SendMessageA(m_windows[i], WM_CLOSE, 0, 0); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_CLOSE) { DestroyWindow(hwnd); return 0; }
        if (msg == WM_GETICON) {
            if (++iconQueries == refreshAt && refreshPanel)
                SendMessageA(refreshPanel, WM_COMMAND, MAKEWPARAM(IDC_BATCH_REFRESH, BN_CLICKED), 0);
            if (iconDelayMs) Sleep(iconDelayMs);
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    void Run() {
        m_threadId = GetCurrentThreadId();
        int n = 0;
        for (const WindowIcons& icon : m_icons) {
            std::string cls = "LumoIconTest" + std::to_string(n++);
            WNDCLASSEXA wc = {};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = cls.c_str();
            wc.hIcon = icon.classBig ? LoadIconA(nullptr, icon.classBig) : nullptr;
            wc.hIconSm = icon.classSmall ? LoadIconA(nullptr, icon.classSmall) : nullptr;
            RegisterClassExA(&wc);
            HWND hwnd = CreateWindowExA(0, cls.c_str(), icon.title, WS_OVERLAPPEDWINDOW, 100 + n * 20, 100 + n * 20,
                                        300, 200, nullptr, nullptr, wc.hInstance, nullptr);
            if (icon.messageSmall) SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIconA(nullptr, icon.messageSmall)));
            if (icon.messageBig) SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconA(nullptr, icon.messageBig)));
            ShowWindow(hwnd, SW_SHOWNOACTIVATE);
            m_windows.push_back(hwnd);
        }
        SetEvent(m_ready);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        for (HWND hwnd : m_windows)
            if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }

    std::vector<WindowIcons> m_icons;
    std::vector<HWND> m_windows;
    HANDLE m_ready = nullptr;
    DWORD m_threadId = 0;
    std::thread m_thread;
};

// The 16 x 16 picture an icon gives, on white.
std::vector<COLORREF> Pixels(const std::function<void(HDC)>& draw) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT rc = {0, 0, 16, 16};
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    draw(dc);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The icon as an image list of the panel's format shows it.
std::vector<COLORREF> IconPixels(LPCSTR stock) {
    fw::ImageList reference(ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 0, 1));
    ImageList_AddIcon(reference.get(), LoadIconA(nullptr, stock));
    return Pixels([&](HDC dc) { ImageList_Draw(reference.get(), 0, dc, 0, 0, ILD_NORMAL); });
}

// Each row shows the first icon its window offers, or none; refreshing does
// not pile icons up in the image list.
TEST_F(BatchPanelInProcess, RowIconsAreTheFirstFoundAndTheImageListHoldsNoMore) {
    struct { WindowThread::WindowIcons icon; LPCSTR expected; } cases[] = {
        {{"own small beats the rest", IDI_ERROR, IDI_ERROR, IDI_WARNING, IDI_ERROR}, IDI_WARNING},
        {{"class small beats own big", IDI_QUESTION, IDI_ERROR, nullptr, IDI_INFORMATION}, IDI_QUESTION},
        {{"own big alone", nullptr, nullptr, nullptr, IDI_INFORMATION}, IDI_INFORMATION},
        {{"class big alone", nullptr, IDI_ERROR, nullptr, nullptr}, IDI_ERROR},
        {{"no icon at all", nullptr, nullptr, nullptr, nullptr}, nullptr},
    };
    std::vector<WindowThread::WindowIcons> icons;
    for (auto& c : cases) icons.push_back(c.icon);
    WindowThread windows(icons);
    ASSERT_TRUE(panel.Create(rig.engine, nullptr));
    ASSERT_TRUE(Filled());
    EXPECT_EQ(-1, Row(panel.Hwnd())) << "the panel does not list itself";
    HIMAGELIST images = nullptr;

    // Every image belongs to one row; the rows show their windows' icons.
    auto imagesMatchRows = [&](const std::string& when) {
        images = reinterpret_cast<HIMAGELIST>(SendMessageA(List(), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
        const int rows = static_cast<int>(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0));
        ASSERT_EQ(panel.Windows().size(), static_cast<size_t>(rows)) << when;
        std::vector<bool> used(ImageCount());
        for (int row = 0; row < rows; ++row) {
            const int image = Image(row);
            if (image == I_IMAGENONE) continue;
            ASSERT_TRUE(image >= 0 && image < ImageCount()) << when << " row " << row;
            EXPECT_FALSE(used[image]) << when << " image " << image << " twice";
            used[image] = true;
        }
        for (size_t i = 0; i < used.size(); ++i) EXPECT_TRUE(used[i]) << when << " image " << i << " shown by no row";
        for (size_t i = 0; i < icons.size(); ++i) {
            const int row = Row(windows.Window(i));
            if (!IsWindow(windows.Window(i))) {
                EXPECT_EQ(-1, row) << when << ": " << icons[i].title;
                continue;
            }
            ASSERT_NE(-1, row) << when << ": " << icons[i].title;
            const int image = Image(row);
            if (!cases[i].expected) {
                EXPECT_EQ(I_IMAGENONE, image) << when << ": " << icons[i].title;
                continue;
            }
            ASSERT_NE(I_IMAGENONE, image) << when << ": " << icons[i].title;
            EXPECT_EQ(IconPixels(cases[i].expected),
                      Pixels([&](HDC dc) { ImageList_Draw(images, image, dc, 0, 0, ILD_NORMAL); }))
                << when << ": " << icons[i].title;
        }
    };
    for (int round = 0; round < 4; ++round) {
        imagesMatchRows(round == 0 ? "opened" : "refresh " + std::to_string(round));
        Refresh();
        ASSERT_TRUE(Filled());
    }
    windows.Close(0);
    Refresh();
    ASSERT_TRUE(Filled());
    imagesMatchRows("first window closed, refreshed");
}

BOOL CALLBACK AddTopLevel(HWND hwnd, LPARAM out) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Windows whose icons come slowly: the panel is up before its list is, which
// fills from the message loop, and a refresh that arrives while a slice
// waits for an icon starts the list over. Either way the rows end up as the
// windows are front to back, each once, with the icon each offers.
TEST_F(BatchPanelInProcess, SlowIconsFillInSlicesAndARefreshMidWayStartsOver) {
    const int kWindows = 30;
    std::vector<std::string> titles;
    for (int i = 0; i < kWindows; ++i) titles.push_back("slow " + std::to_string(i));
    std::vector<WindowThread::WindowIcons> icons;
    for (const std::string& t : titles) icons.push_back({t.c_str(), nullptr, nullptr, IDI_WARNING, nullptr});
    WindowThread windows(icons);
    WindowThread::iconDelayMs = 10;

    struct { const char* name; int refreshAt; } cases[] = {{"left alone", -1}, {"refreshed during a slice", 12}};
    for (auto& c : cases) {
        WindowThread::iconQueries = 0;
        WindowThread::refreshAt = c.refreshAt;
        ASSERT_TRUE(panel.Create(rig.engine, nullptr)) << c.name;
        WindowThread::refreshPanel = panel.Hwnd();
        EXPECT_TRUE(panel.Filling()) << c.name << ": the panel is up before the last icon";
        ASSERT_TRUE(Filled()) << c.name;

        std::vector<HWND> expected = TopLevelWindows();  // then only ours, in that order
        std::vector<HWND> ours;
        for (size_t i = 0; i < icons.size(); ++i) ours.push_back(windows.Window(i));
        expected.erase(std::remove_if(expected.begin(), expected.end(),
                                      [&](HWND h) { return std::find(ours.begin(), ours.end(), h) == ours.end(); }),
                       expected.end());
        std::vector<HWND> listed;
        for (HWND h : panel.Windows())
            if (std::find(ours.begin(), ours.end(), h) != ours.end()) listed.push_back(h);
        EXPECT_EQ(expected, listed) << c.name;
        EXPECT_EQ(static_cast<int>(panel.Windows().size()),
                  static_cast<int>(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0))) << c.name;
        for (HWND h : ours) {
            const int row = Row(h);
            ASSERT_NE(-1, row) << c.name;
            EXPECT_EQ(IconPixels(IDI_WARNING), Pixels([&](HDC dc) {
                          ImageList_Draw(reinterpret_cast<HIMAGELIST>(SendMessageA(List(), LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
                                         Image(row), dc, 0, 0, ILD_NORMAL);
                      })) << c.name << " row " << row;
        }
        if (c.refreshAt > 0) {
            EXPECT_GT(WindowThread::iconQueries.load(), kWindows) << "the refresh asked again";
        }
        WindowThread::refreshPanel = nullptr;
        panel.DestroyWindow();
    }
    WindowThread::iconDelayMs = 0;
}

}  // namespace
