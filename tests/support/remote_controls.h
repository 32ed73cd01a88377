// Controls of another process: what needs memory in that process (list view
// and tab texts, list selection) and sends that give up when it hangs.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace lt {

// SendMessageTimeout with SMTO_ABORTIFHUNG; 0 when it failed or timed out.
LRESULT SendBounded(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, int timeoutMs = 5000);

// Memory in the process of a window, freed with the object.
class RemoteMemory {
public:
    RemoteMemory(HWND owner, size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    explicit operator bool() const { return m_remote != nullptr; }
    void* Address(size_t offset = 0) const { return static_cast<char*>(m_remote) + offset; }
    bool Write(size_t offset, const void* data, size_t size) const;
    bool Read(size_t offset, void* data, size_t size) const;

private:
    HANDLE m_process = nullptr;
    void* m_remote = nullptr;
};

// A control's own text (WM_GETTEXT: GetWindowText does not ask another process's controls).
std::string ControlText(HWND control);
std::vector<std::string> TabTexts(HWND tab);
int ListCount(HWND list);
// Every row's texts, `columns` columns each.
std::vector<std::vector<std::string>> ListRows(HWND list, int columns);
// Selects and focuses one row, clearing the others; -1 clears every row.
void ListSelect(HWND list, int row);
int ListSelected(HWND list);

}  // namespace lt
