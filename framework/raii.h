// Move-only owners for the handles the program must release. Each type has
// exactly one owner; copying is deleted so nothing is released twice.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <utility>

namespace fw {

// Ties the life of a Windows handle to a C++ object. Unique holds one handle and leaves it to
// Traits to say which value means empty and which call closes it. Ownership moves through
// release(), which empties the source, and reset(), which closes the old handle before storing the
// new one. WindowDC and SelectObjectGuard are separate classes because their undo call needs a
// second value, the window or the DC.
template <class H, class Traits>
class Unique {
public:
    Unique() noexcept : m_h(Traits::invalid()) {}
    explicit Unique(H h) noexcept : m_h(h) {}
    ~Unique() { reset(); }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept : m_h(other.release()) {}
    // The argument is evaluated first, so `other` is already empty when reset() closes the handle
    // held here.
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    H get() const noexcept { return m_h; }
    explicit operator bool() const noexcept { return m_h != Traits::invalid(); }
    H release() noexcept { H h = m_h; m_h = Traits::invalid(); return h; }
    // Passing the handle already held would close it and then keep the closed value.
    void reset(H h = Traits::invalid()) noexcept {
        if (m_h != Traits::invalid()) Traits::close(m_h);
        m_h = h;
    }
    // For out-parameters of the platform calls: releases what is held first.
    H* put() noexcept { reset(); return &m_h; }

private:
    H m_h;
};

struct RegKeyTraits {
    static HKEY invalid() { return nullptr; }
    static void close(HKEY h) { RegCloseKey(h); }
};
struct ModuleTraits {
    static HMODULE invalid() { return nullptr; }
    static void close(HMODULE h) { FreeLibrary(h); }
};
struct MenuTraits {
    static HMENU invalid() { return nullptr; }
    static void close(HMENU h) { DestroyMenu(h); }
};
// Only for icons the program owns: one loaded as shared must not be destroyed.
struct IconTraits {
    static HICON invalid() { return nullptr; }
    static void close(HICON h) { DestroyIcon(h); }
};
template <class G>
struct GdiTraits {
    static G invalid() { return nullptr; }
    static void close(G h) { DeleteObject(h); }
};
// Fits calls that report failure with null, such as OpenProcess; INVALID_HANDLE_VALUE would count
// as a held handle.
struct KernelHandleTraits {
    static HANDLE invalid() { return nullptr; }
    static void close(HANDLE h) { CloseHandle(h); }
};
struct MemDcTraits {
    static HDC invalid() { return nullptr; }
    static void close(HDC h) { DeleteDC(h); }
};
struct ImageListTraits {
    static HIMAGELIST invalid() { return nullptr; }
    static void close(HIMAGELIST h) { ImageList_Destroy(h); }
};

using RegKey = Unique<HKEY, RegKeyTraits>;
using Module = Unique<HMODULE, ModuleTraits>;
using Menu = Unique<HMENU, MenuTraits>;
using Icon = Unique<HICON, IconTraits>;
using Font = Unique<HFONT, GdiTraits<HFONT>>;
using Brush = Unique<HBRUSH, GdiTraits<HBRUSH>>;
using Bitmap = Unique<HBITMAP, GdiTraits<HBITMAP>>;
using Pen = Unique<HPEN, GdiTraits<HPEN>>;
using KernelHandle = Unique<HANDLE, KernelHandleTraits>;
using MemDC = Unique<HDC, MemDcTraits>;
using ImageList = Unique<HIMAGELIST, ImageListTraits>;

// A window DC from GetDC, released with ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {}
    // ReleaseDC needs the window that GetDC was given, hence m_hwnd.
    ~WindowDC() { if (m_dc) ReleaseDC(m_hwnd, m_dc); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return m_dc; }
private:
    HWND m_hwnd;
    HDC m_dc;
};

// Selects an object into a DC and puts the previous one back.
class SelectObjectGuard {
public:
    // Declare the guard after the object it selects: locals die in reverse order, so the DC lets
    // go of the object before its owner deletes it.
    SelectObjectGuard(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(SelectObject(dc, obj)) {}
    ~SelectObjectGuard() { if (m_old) SelectObject(m_dc, m_old); }
    SelectObjectGuard(const SelectObjectGuard&) = delete;
    SelectObjectGuard& operator=(const SelectObjectGuard&) = delete;
private:
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace fw
