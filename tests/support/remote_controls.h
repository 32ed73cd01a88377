// Common controls of another process, read and driven from the test. Messages
// that carry a pointer need the record in the control's own process.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace lt {

// A block of memory in the process of a window, freed on destruction.
class RemoteMemory {
public:
    RemoteMemory(HWND window, size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    explicit operator bool() const { return m_address != nullptr; }
    void* Address() const { return m_address; }
    LPARAM Param() const { return reinterpret_cast<LPARAM>(m_address); }
    bool Write(const void* data, size_t size, size_t offset = 0);
    bool Read(void* data, size_t size, size_t offset = 0) const;

private:
    HANDLE m_process = nullptr;
    void* m_address = nullptr;
};

// SendMessageTimeout with SMTO_ABORTIFHUNG; 0 when it failed or timed out.
LRESULT SendBounded(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, int timeoutMs = 5000);
// A control's own text (WM_GETTEXT: GetWindowText does not ask another process's controls).
std::string ControlText(HWND control);
// Tab control: the tabs' texts.
std::vector<std::string> TabTexts(HWND tab);

// List view: every row with the texts of its first `columns` columns (any length).
std::vector<std::vector<std::string>> ListViewRows(HWND list, int columns);
int ListViewCount(HWND list);
// The first selected row, or -1.
int ListViewSelected(HWND list);
// List view: the rows' texts in row order, and the image index of a row.
std::vector<std::string> ListViewTexts(HWND list);
int ListViewImage(HWND list, int row);
// Selects exactly the given rows (the list sends its change notices).
bool SelectListViewRows(HWND list, const std::vector<int>& rows);
// A row's label on the screen.
RECT ListViewRowRect(HWND list, int row);
// The row whose text is `text`, or -1.
int ListViewRow(HWND list, const std::string& text);

// Track bar: its thumb and channel on the screen, and its position.
RECT SliderThumb(HWND slider);
RECT SliderChannel(HWND slider);
int SliderPos(HWND slider);

// xdotool run with the arguments (a Unix program: callers wait for its effect).
bool Xdotool(const wchar_t* args);
// A real X pointer motion, repeated until the cursor stays there.
bool MovePointer(POINT pt);

// Real pointer input through the X server (xdotool). The drag presses the left
// button at `from`, moves to `to` and lets go; true once the window that took
// the capture has given it up again.
bool PointerDrag(HWND control, POINT from, POINT to);
bool PointerDoubleClick(POINT at);

}  // namespace lt
