// Owner-drawn popup menus: icons and 3-D check boxes beside the items.
#pragma once
#include <windows.h>

class CCoolMenuManager {
public:
    CCoolMenuManager() = default;
    CCoolMenuManager(const CCoolMenuManager&) = delete;
    CCoolMenuManager& operator=(const CCoolMenuManager&) = delete;

    BOOL AttachToWindow(HWND hwnd);
    BOOL RegisterIcon(UINT id, HICON icon);
};
