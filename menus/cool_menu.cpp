// Placeholder until the owner-drawn renderer lands: menus draw as the system draws them.
#include "menus/cool_menu.h"

BOOL CCoolMenuManager::AttachToWindow(HWND) { return TRUE; }
BOOL CCoolMenuManager::RegisterIcon(UINT, HICON) { return TRUE; }
