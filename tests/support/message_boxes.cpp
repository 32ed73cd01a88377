/*
 * Polls for a visible dialog that has a message box's text control, reads its caption, text and
 * icon, and answers it with a posted command. The icon is recognised by comparing screen pixels,
 * so the box has to be uncovered and painted when it is read. AnswerBoxesWhile chains these steps
 * on the calling thread while a worker runs the code that opens the boxes.
 */
#include "tests/support/message_boxes.h"

#include "tests/support/waiting.h"
#include "tests/support/window_queries.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace lt {

namespace {
HWND BoxText(HWND box) { return GetDlgItem(box, 0xFFFF); }

// The first id that exists wins; with neither, the null result makes ShowsIcon return false.
HWND BoxIcon(HWND box) {
    for (int id : {0x14, 0x440}) {
        HWND h = GetDlgItem(box, id);
        if (h) return h;
    }
    return nullptr;
}

// Compares the icon control's pixels with the system icon drawn here.
bool ShowsIcon(HWND iconCtl, LPCSTR which) {
    RECT rc;
    if (!iconCtl || !GetWindowRect(iconCtl, &rc)) return false;
    int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
    HDC screen = GetDC(nullptr);
    HDC shot = CreateCompatibleDC(screen), mine = CreateCompatibleDC(screen);
    HBITMAP bShot = CreateCompatibleBitmap(screen, w, h), bMine = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ o1 = SelectObject(shot, bShot), o2 = SelectObject(mine, bMine);
    // Copies from the screen, not from the control, so a window covering the icon is what gets
    // compared.
    BitBlt(shot, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
    // The background under the icon is whatever the box shows at its corner.
    COLORREF back = GetPixel(shot, 0, 0);
    HBRUSH brush = CreateSolidBrush(back);
    RECT all{0, 0, w, h};
    FillRect(mine, &all, brush);
    DeleteObject(brush);
    DrawIconEx(mine, 0, 0, LoadIconA(nullptr, which), w, h, 0, nullptr, DI_NORMAL);
    int same = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GetPixel(shot, x, y) == GetPixel(mine, x, y)) ++same;
    // A bitmap still selected into a device context cannot be deleted, so the old objects go back
    // first.
    SelectObject(shot, o1);
    SelectObject(mine, o2);
    DeleteObject(bShot);
    DeleteObject(bMine);
    DeleteDC(shot);
    DeleteDC(mine);
    ReleaseDC(nullptr, screen);
    // Tolerates small drawing differences: at 32 by 32, 1024 * 95 / 100 gives 972, so up to 52
    // pixels may differ.
    return same >= w * h * 95 / 100;
}
}  // namespace

// The text control tells a box from other dialogs of the same class. Null after the timeout.
HWND FindMessageBox(DWORD pid, int timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND h : FindWindows(pid, "#32770", nullptr)) {
            if (IsWindowVisible(h) && BoxText(h)) { found = h; return true; }
        }
        return false;
    }, timeoutMs);
    return found;
}

// A box with neither icon uses up the whole wait below, then returns with both flags false.
MessageBoxInfo ReadMessageBox(HWND box) {
    MessageBoxInfo info;
    info.hwnd = box;
    info.caption = WindowText(box);
    info.text = WindowText(BoxText(box));
    HWND icon = BoxIcon(box);
    // The icon is read from the screen: keep the box on top and make it paint again while
    // waiting, since a busy machine may leave it unpainted or covered for a while.
    auto shows = [&] { return ShowsIcon(icon, IDI_EXCLAMATION) || ShowsIcon(icon, IDI_QUESTION); };
    WaitUntil([&] {
        if (shows()) return true;
        SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return false;
    }, 10000, 100);
    info.exclamationIcon = ShowsIcon(icon, IDI_EXCLAMATION);
    info.questionIcon = ShowsIcon(icon, IDI_QUESTION);
    if (!info.exclamationIcon && !info.questionIcon) {
        // Say what covers the icon, since CI keeps only the log.
        RECT rc{};
        // With no icon control the call fails and the rectangle stays zero, so the log shows
        // (0,0)-(0,0).
        GetWindowRect(icon, &rc);
        POINT mid{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        HWND over = WindowFromPoint(mid);
        DWORD pid = 0;
        GetWindowThreadProcessId(over, &pid);
        fprintf(stderr, "no known icon in box \"%s\": icon control %p at (%ld,%ld)-(%ld,%ld), visible %d; "
                "on top there: %p class \"%s\" pid %lu\n",
                info.caption.c_str(), static_cast<void*>(icon), rc.left, rc.top, rc.right, rc.bottom,
                icon ? IsWindowVisible(icon) : 0, static_cast<void*>(over), ClassName(over).c_str(),
                static_cast<unsigned long>(pid));
    }
    return info;
}

// Posts and returns at once, so a caller that needs the box gone must wait for that itself.
void PressButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    else PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

std::vector<std::string> AnswerBoxesWhile(const std::function<void()>& fn, int pumpMs) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        fn();
        // Message queues belong to threads, so the pumping has to happen on the worker that ran
        // fn.
        if (pumpMs > 0) PumpFor(pumpMs);
        done = true;
    });
    std::vector<std::string> texts;
    while (!done) {
        // The short timeout lets the loop look at done again soon when no box is open.
        HWND box = FindMessageBox(GetCurrentProcessId(), 50);
        if (!box) continue;
        texts.push_back(ReadMessageBox(box).text);
        PressButton(box, IDOK);
        // Without this wait the next pass could find the closing box again and record its text
        // twice.
        WaitUntil([&] { return !IsWindow(box); }, 5000);
    }
    worker.join();
    return texts;
}

std::string PluginFaultText(const std::string& name, const std::string& path) {
    return "プラグイン「" + name + "」（" + path + "）で問題が発生したため、このプラグインを停止しました。";
}

}  // namespace lt
