// The tray menu's command identifiers and the pieces of its construction that
// tests call directly.
#pragma once
#include <windows.h>
#include <optional>
#include <string>
#include <vector>

#include "engine/classify.h"
#include "menus/cool_menu.h"

// Window items are 1 ... n; every fixed command lies above them.
#define ID_TRAY_SEPARATOR      100001
#define ID_TRAY_ABOUT          100002
#define ID_TRAY_EXIT           100003
#define ID_TRAY_SETTINGS       100004
#define ID_TRAY_BATCH_PANEL    100005
#define ID_TRAY_SPECIAL_FIRST  100010   // + the special kind's index
#define ID_TRAY_TASKBAR        100011
#define ID_TRAY_HELP           100021
#define ID_TRAY_QUESTIONNAIRE  100022
#define ID_TRAY_WEB            100023
#define ID_TRAY_MAIL           100024
#define ID_TRAY_UPDATE_CHECK   100025
#define ID_TRAY_ANNOUNCEMENTS  100026
#define TRAY_MAX_WINDOW_ITEMS  (ID_TRAY_SEPARATOR - 1)

#define TRAY_ICON_TIMEOUT_MS   300

// A title of more than 50 bytes keeps at most 49, never half a double-byte
// character, followed by "...".
std::string MenuTitleText(const std::string& title, UINT codePage = CP_ACP);

// String 322 followed by the version: what the questionnaire puts on the clipboard.
std::string QuestionnaireText();

// The window's icon for its menu item, or null. Each query waits at most
// TRAY_ICON_TIMEOUT_MS; a window that does not answer in time gets no icon.
HICON QueryWindowIcon(HWND hwnd);

// Everything after the window items: the taskbar item, the submenu and the
// fixed commands, with their icons registered. Returns whether `main` took
// ownership of `other`.
bool AppendCommandItems(HMENU main, HMENU other, CCoolMenuManager& manager, BOOL taskbarLayered);

// The window items 1 ... n, front to back: every listed window with its icon,
// checked when translucent, grayed when not enabled. windows[id - 1] is the
// window of item id.
void AppendWindowItems(HMENU menu, CCoolMenuManager& manager, const OwnWindows& own, BOOL hideDisabledMenuItem,
                       std::vector<HWND>& windows);

// What one showing of the menu depends on.
struct TrayMenuFacts {
    OwnWindows own;
    BOOL hideDisabledMenuItem = TRUE;
    BOOL taskbarLayered = FALSE;
};

// Builds the menu at the DPI of the monitor under the cursor, shows it there
// and returns the chosen command (0 when dismissed); the menus are gone when it returns.
UINT ShowTrayMenu(HWND owner, CCoolMenuManager& manager, const TrayMenuFacts& facts, std::vector<HWND>& windows);

// The running program's tray menu: its renderer on the main window, whether
// disabled windows are left out, and one showing at a time.
class CTrayMenu {
public:
    // The renderer draws the menus `main` shows.
    void AttachToWindow(HWND main) { m_manager.AttachToWindow(main); }
    void SetHideDisabledItems(BOOL hide) { m_hideDisabled = hide; }

    // The command chosen (0 when dismissed), with `windows` its window items;
    // nothing while the menu is shown already: its loop dispatches the
    // right-clicks that follow, which open no second menu.
    std::optional<UINT> Show(HWND owner, const OwnWindows& own, BOOL taskbarLayered, std::vector<HWND>& windows);

private:
    CCoolMenuManager m_manager;
    BOOL m_hideDisabled = TRUE;
    int m_depth = 0;  // 1 while shown
};
