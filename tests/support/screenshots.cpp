#include "tests/support/screenshots.h"

#include <cstdlib>

#include "tests/support/processes.h"
#include "tests/support/registry.h"
#include "tests/support/waiting.h"
#include "tests/support/window_queries.h"

namespace lt {

std::string ShotPath(const char* name) {
    const char* dir = std::getenv("LUMO_SHOT_DIR");
    if (!dir || !*dir) dir = std::getenv("LUMO_SANDBOX_DIR");
    std::string path = std::string("Z:") + (dir ? dir : "/tmp") + "/" + name;
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    return path;
}

bool SaveScreenshot(const std::string& path) {
    int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (w <= 0 || h <= 0) { w = GetSystemMetrics(SM_CXSCREEN); h = GetSystemMetrics(SM_CYSCREEN); }
    return SaveScreenshot(path, RECT{0, 0, w, h});
}

bool SaveScreenshot(const std::string& path, const RECT& area) {
    int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    DWORD stride = ((w * 3) + 3) & ~3u;
    DWORD imageSize = stride * h;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(bi.bmiHeader);
    fh.bfSize = fh.bfOffBits + imageSize;
    bool ok = false;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
        DWORD n;
        ok = WriteFile(f, &fh, sizeof(fh), &n, nullptr) && WriteFile(f, &bi.bmiHeader, sizeof(bi.bmiHeader), &n, nullptr) &&
             WriteFile(f, bits, imageSize, &n, nullptr);
        CloseHandle(f);
    }
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}

std::string PlanDemoWindows(const std::vector<DemoWindow>& windows) {
    for (size_t i = 0; i < windows.size(); ++i) {
        const DemoWindow& w = windows[i];
        RegWriteString(TestPluginKey("demo_windows"), std::to_string(i + 1).c_str(),
                       std::to_string(w.x) + " " + std::to_string(w.y) + " " + std::to_string(w.w) + " " +
                           std::to_string(w.h) + " " + w.title);
    }
    return PluginPath("demo_windows");
}

std::vector<HWND> WaitForDemoWindows(DWORD pid, const std::vector<DemoWindow>& windows) {
    std::vector<HWND> shown;
    for (const DemoWindow& w : windows) {
        HWND hwnd = WaitForWindow(pid, "LumoDemoWindow", w.title);
        shown.push_back(hwnd && WaitUntil([&] { return IsWindowVisible(hwnd) != FALSE; }, 5000) ? hwnd : nullptr);
    }
    return shown;
}

}  // namespace lt
