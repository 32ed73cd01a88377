#include "tests/support/settings_sheet.h"

#include <commctrl.h>
#include <vector>

#include "tests/support/message_boxes.h"
#include "tests/support/remote_controls.h"
#include "tests/support/tray_menu.h"
#include "tests/support/waiting.h"
#include "tests/support/window_queries.h"

namespace lt {

const char* const kSheetTitle = "ルーモの設定";

namespace {
// From a freshly opened tray menu: "設定(&C)" is the fourth item from the end.
const std::vector<UINT> kSettingsKeys = {VK_END, VK_UP, VK_UP, VK_UP, VK_RETURN};

HWND Child(HWND parent, const char* cls) { return FindWindowExA(parent, nullptr, cls, nullptr); }

bool IsFileDialog(HWND hwnd) { return Child(hwnd, "SHELLDLL_DefView") != nullptr; }
}  // namespace

HWND OpenSettingsSheet(const Lumo& lumo) {
    HWND menu = OpenTrayMenu(lumo);
    if (!menu) return nullptr;
    PressKeys(menu, kSettingsKeys);
    HWND sheet = WaitForWindow(lumo.proc.Pid(), "#32770", kSheetTitle);
    if (!sheet || !WaitUntil([&] { return IsWindowVisible(sheet) && CurrentPage(sheet); }, 10000)) return nullptr;
    PumpFor(200);
    return sheet;
}

HWND CurrentPage(HWND sheet) { return reinterpret_cast<HWND>(SendBounded(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

HWND ShowPage(HWND sheet, int index) {
    HWND before = CurrentPage(sheet);
    PostMessageA(sheet, PSM_SETCURSEL, index, 0);
    HWND page = nullptr;
    WaitUntil([&] {
        HWND now = CurrentPage(sheet);
        if (!now || SendBounded(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(now), 0) != index) return false;
        page = now;
        return true;
    }, 10000);
    if (!page && CurrentPage(sheet) == before) return nullptr;
    return page;
}

void PressSheetButton(HWND sheet, int button) { PostMessageA(sheet, PSM_PRESSBUTTON, button, 0); }

bool WaitSheetClosed(HWND sheet, int timeoutMs) { return WaitUntil([&] { return !IsWindow(sheet); }, timeoutMs); }

HWND FindBox(DWORD pid, int timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND h : FindWindows(pid, "#32770", nullptr)) {
            if (IsWindowVisible(h) && GetDlgItem(h, 0xFFFF) && !Child(h, WC_TABCONTROLA) && !IsFileDialog(h)) {
                found = h;
                return true;
            }
        }
        return false;
    }, timeoutMs);
    return found;
}

std::string BoxText(HWND box) { return WindowText(GetDlgItem(box, 0xFFFF)); }

bool AnswerBox(HWND box, int button) {
    PressButton(box, button);
    return WaitUntil([&] { return !IsWindow(box); }, 10000);
}

std::string TakeBox(DWORD pid, int timeoutMs) {
    HWND box = FindBox(pid, timeoutMs);
    if (!box) return std::string();
    std::string text = BoxText(box);
    AnswerBox(box, IDOK);
    return text;
}

HWND FindFileDialog(DWORD pid, int timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND h : FindWindows(pid, "#32770", nullptr))
            if (IsWindowVisible(h) && IsFileDialog(h)) { found = h; return true; }
        return false;
    }, timeoutMs);
    return found;
}

bool ChooseFile(HWND dialog, const std::string& path) {
    // The file-name field: the edit inside control cmb13 (a combo box, under Wine
    // inside an extended one), or edit edt1 in older layouts.
    HWND edit = GetDlgItem(dialog, 0x480);
    for (HWND h = GetDlgItem(dialog, 0x47C); h && !edit; h = FindWindowExA(h, nullptr, nullptr, nullptr))
        if (ClassName(h) == "Edit") edit = h;
    if (!edit) return false;
    SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_ABORTIFHUNG, 5000, nullptr);
    PressButton(dialog, IDOK);
    return WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000);
}

void TypeInto(HWND edit, const std::string& text) {
    PostMessageA(edit, EM_SETSEL, 0, -1);
    if (text.empty()) PostMessageA(edit, WM_CHAR, VK_BACK, 1);
    for (char c : text) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

}  // namespace lt
