#include "tests/support/remote_controls.h"

#include <commctrl.h>

namespace lt {

LRESULT SendBounded(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, int timeoutMs) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(hwnd, msg, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs, &result)) return 0;
    return static_cast<LRESULT>(result);
}

RemoteMemory::RemoteMemory(HWND owner, size_t size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(owner, &pid);
    m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (m_process) m_remote = VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteMemory::~RemoteMemory() {
    if (m_remote) VirtualFreeEx(m_process, m_remote, 0, MEM_RELEASE);
    if (m_process) CloseHandle(m_process);
}

bool RemoteMemory::Write(size_t offset, const void* data, size_t size) const {
    SIZE_T done = 0;
    return m_remote && WriteProcessMemory(m_process, Address(offset), data, size, &done) && done == size;
}

bool RemoteMemory::Read(size_t offset, void* data, size_t size) const {
    SIZE_T done = 0;
    return m_remote && ReadProcessMemory(m_process, Address(offset), data, size, &done) && done == size;
}

namespace {

const size_t kTextSize = 2048;

// A record of type T followed by a text buffer, both in the control's process.
template <class T>
std::string RemoteText(HWND control, UINT msg, WPARAM wParam, T record, char*& (*textField)(T&), int& (*sizeField)(T&)) {
    RemoteMemory mem(control, sizeof(T) + kTextSize);
    if (!mem) return std::string();
    textField(record) = static_cast<char*>(mem.Address(sizeof(T)));
    sizeField(record) = static_cast<int>(kTextSize);
    char zero = '\0';
    mem.Write(sizeof(T), &zero, 1);
    mem.Write(0, &record, sizeof(T));
    SendBounded(control, msg, wParam, reinterpret_cast<LPARAM>(mem.Address()));
    std::string text(kTextSize, '\0');
    if (!mem.Read(sizeof(T), &text[0], kTextSize)) return std::string();
    text.resize(text.find('\0') == std::string::npos ? kTextSize : text.find('\0'));
    return text;
}

}  // namespace

std::string ControlText(HWND control) {
    char text[kTextSize] = {};
    SendBounded(control, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    return text;
}

std::vector<std::string> TabTexts(HWND tab) {
    std::vector<std::string> texts;
    const int n = static_cast<int>(SendBounded(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        texts.push_back(RemoteText<TCITEMA>(tab, TCM_GETITEMA, i, item,
            [](TCITEMA& r) -> char*& { return r.pszText; }, [](TCITEMA& r) -> int& { return r.cchTextMax; }));
    }
    return texts;
}

int ListCount(HWND list) { return static_cast<int>(SendBounded(list, LVM_GETITEMCOUNT, 0, 0)); }

std::vector<std::vector<std::string>> ListRows(HWND list, int columns) {
    std::vector<std::vector<std::string>> rows;
    const int n = ListCount(list);
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> row;
        for (int col = 0; col < columns; ++col) {
            LVITEMA item = {};
            item.iSubItem = col;
            row.push_back(RemoteText<LVITEMA>(list, LVM_GETITEMTEXTA, i, item,
                [](LVITEMA& r) -> char*& { return r.pszText; }, [](LVITEMA& r) -> int& { return r.cchTextMax; }));
        }
        rows.push_back(row);
    }
    return rows;
}

void ListSelect(HWND list, int row) {
    RemoteMemory mem(list, sizeof(LVITEMA));
    if (!mem) return;
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    mem.Write(0, &state, sizeof(state));
    SendBounded(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(mem.Address()));
    if (row < 0) return;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    mem.Write(0, &state, sizeof(state));
    SendBounded(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(mem.Address()));
}

int ListSelected(HWND list) {
    return static_cast<int>(SendBounded(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

}  // namespace lt
