#include "tests/support/remote_controls.h"

#include <commctrl.h>

#include "tests/support/waiting.h"

namespace lt {

RemoteMemory::RemoteMemory(HWND window, size_t size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (m_process) m_address = VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteMemory::~RemoteMemory() {
    if (m_address) VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    if (m_process) CloseHandle(m_process);
}

bool RemoteMemory::Write(const void* data, size_t size, size_t offset) {
    SIZE_T done = 0;
    return m_address && WriteProcessMemory(m_process, static_cast<char*>(m_address) + offset, data, size, &done) &&
           done == size;
}

bool RemoteMemory::Read(void* data, size_t size, size_t offset) const {
    SIZE_T done = 0;
    return m_address && ReadProcessMemory(m_process, static_cast<char*>(m_address) + offset, data, size, &done) &&
           done == size;
}

namespace {

const DWORD kSendTimeoutMs = 5000;

LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(hwnd, msg, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result)) return -1;
    return static_cast<LRESULT>(result);
}

int RowCount(HWND list) { return static_cast<int>(Send(list, LVM_GETITEMCOUNT, 0, 0)); }

// The LVITEM of a row after LVM_GETITEMA with the mask; text up to 255 bytes.
bool GetRow(HWND list, int row, UINT mask, LVITEMA* item, std::string* text) {
    const size_t textOffset = sizeof(LVITEMA), textSize = 256;
    RemoteMemory mem(list, textOffset + textSize);
    if (!mem) return false;
    LVITEMA query = {};
    query.mask = mask;
    query.iItem = row;
    query.pszText = static_cast<char*>(mem.Address()) + textOffset;
    query.cchTextMax = static_cast<int>(textSize);
    if (!mem.Write(&query, sizeof(query)) || !Send(list, LVM_GETITEMA, 0, mem.Param())) return false;
    char buf[256] = {};
    if (!mem.Read(item, sizeof(*item)) || !mem.Read(buf, sizeof(buf) - 1, textOffset)) return false;
    if (text) *text = buf;
    return true;
}

// The track bar's rectangle messages answer nothing; the list view's answer FALSE on failure.
enum class Answer { Ignored, Checked };
RECT ScreenRect(HWND control, UINT msg, WPARAM wParam, LONG left, Answer answer = Answer::Checked) {
    RECT rc = {left, 0, 0, 0};
    RemoteMemory mem(control, sizeof(rc));
    if (!mem || !mem.Write(&rc, sizeof(rc))) return RECT{};
    const LRESULT result = Send(control, msg, wParam, mem.Param());
    if (result == -1 || (answer == Answer::Checked && result == 0) || !mem.Read(&rc, sizeof(rc))) return RECT{};
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

HWND CaptureOf(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndCapture;
}

// A record of type T followed by a text buffer, both in the control's process;
// `bind` points the record at the buffer.
template <class T, class Bind>
std::string RemoteText(HWND control, UINT msg, WPARAM wParam, T record, Bind bind) {
    const size_t textSize = 2048;
    RemoteMemory mem(control, sizeof(T) + textSize);
    if (!mem) return std::string();
    bind(record, static_cast<char*>(mem.Address()) + sizeof(T), static_cast<int>(textSize));
    const char zero = '\0';
    if (!mem.Write(&zero, 1, sizeof(T)) || !mem.Write(&record, sizeof(T))) return std::string();
    Send(control, msg, wParam, mem.Param());
    std::string text(textSize, '\0');
    if (!mem.Read(&text[0], textSize, sizeof(T))) return std::string();
    text.resize(text.find('\0') == std::string::npos ? textSize : text.find('\0'));
    return text;
}

}  // namespace

// A Unix program; Wine gives no handle to wait on, so callers wait for its effect.
bool Xdotool(const wchar_t* args) {
    wchar_t cmd[128];
    wsprintfW(cmd, L"/usr/bin/xdotool %ls", args);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
    return true;
}

namespace {
bool CursorAt(POINT pt) {
    POINT at{};
    return GetCursorPos(&at) && at.x == pt.x && at.y == pt.y;
}

}  // namespace

// Wine can put the cursor back just after a motion, and entering another window
// makes it drop the modifier keys SendInput holds some 10 ms later: move again
// until the cursor stays, and let that pass before any key goes down.
bool MovePointer(POINT pt) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        wchar_t args[64];
        wsprintfW(args, L"mousemove %ld %ld", pt.x, pt.y);
        if (!Xdotool(args)) return false;
        if (WaitUntil([&] { return CursorAt(pt); }, 10000)) {
            PumpFor(150);
            if (CursorAt(pt)) return true;
        }
    }
    return false;
}

LRESULT SendBounded(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, int timeoutMs) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(hwnd, msg, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs, &result)) return 0;
    return static_cast<LRESULT>(result);
}

std::string ControlText(HWND control) {
    char text[2048] = {};
    SendBounded(control, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    return text;
}

std::vector<std::string> TabTexts(HWND tab) {
    std::vector<std::string> texts;
    for (int i = 0, n = static_cast<int>(SendBounded(tab, TCM_GETITEMCOUNT, 0, 0)); i < n; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        texts.push_back(RemoteText(tab, TCM_GETITEMA, i, item, [](TCITEMA& r, char* text, int size) {
            r.pszText = text;
            r.cchTextMax = size;
        }));
    }
    return texts;
}

int ListViewCount(HWND list) { return RowCount(list); }

std::vector<std::vector<std::string>> ListViewRows(HWND list, int columns) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0, n = RowCount(list); i < n; ++i) {
        std::vector<std::string> row;
        for (int col = 0; col < columns; ++col) {
            LVITEMA item = {};
            item.iSubItem = col;
            row.push_back(RemoteText(list, LVM_GETITEMTEXTA, i, item, [](LVITEMA& r, char* text, int size) {
                r.pszText = text;
                r.cchTextMax = size;
            }));
        }
        rows.push_back(row);
    }
    return rows;
}

int ListViewSelected(HWND list) {
    return static_cast<int>(Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::vector<std::string> ListViewTexts(HWND list) {
    std::vector<std::string> texts;
    for (int row = 0, n = RowCount(list); row < n; ++row) {
        LVITEMA item = {};
        std::string text;
        texts.push_back(GetRow(list, row, LVIF_TEXT, &item, &text) ? text : "(unreadable)");
    }
    return texts;
}

int ListViewImage(HWND list, int row) {
    LVITEMA item = {};
    return GetRow(list, row, LVIF_IMAGE, &item, nullptr) ? item.iImage : -100;
}

int ListViewRow(HWND list, const std::string& text) {
    std::vector<std::string> texts = ListViewTexts(list);
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return static_cast<int>(i);
    return -1;
}

bool SelectListViewRows(HWND list, const std::vector<int>& rows) {
    RemoteMemory mem(list, sizeof(LVITEMA));
    if (!mem) return false;
    auto setState = [&](int row, UINT state) {
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED;
        item.state = state;
        return mem.Write(&item, sizeof(item)) && Send(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), mem.Param()) != 0;
    };
    bool ok = setState(-1, 0);  // every row
    for (int row : rows) ok = setState(row, LVIS_SELECTED) && ok;
    return ok;
}

RECT ListViewRowRect(HWND list, int row) { return ScreenRect(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), LVIR_LABEL); }

RECT SliderThumb(HWND slider) { return ScreenRect(slider, TBM_GETTHUMBRECT, 0, 0, Answer::Ignored); }
RECT SliderChannel(HWND slider) { return ScreenRect(slider, TBM_GETCHANNELRECT, 0, 0, Answer::Ignored); }
int SliderPos(HWND slider) { return static_cast<int>(Send(slider, TBM_GETPOS, 0, 0)); }

bool PointerDrag(HWND control, POINT from, POINT to) {
    if (!MovePointer(from) || !Xdotool(L"mousedown 1")) return false;
    if (!WaitUntil([&] { return CaptureOf(control) == control; }, 10000)) {
        Xdotool(L"mouseup 1");
        return false;
    }
    bool moved = MovePointer(to);
    if (!Xdotool(L"mouseup 1")) return false;
    return WaitUntil([&] { return CaptureOf(control) == nullptr; }, 10000) && moved;
}

bool PointerDoubleClick(POINT at) {
    return MovePointer(at) && Xdotool(L"click --repeat 2 --delay 60 1");
}

}  // namespace lt
