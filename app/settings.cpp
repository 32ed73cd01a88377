// Placeholder until the global settings land.
#include "app/settings.h"
#include "app/main_dlg.h"

DWORD ReadRegDword(HKEY key, const char* name, DWORD def) {
    DWORD value = 0, size = sizeof(value);
    if (!key || RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        size != sizeof(value))
        return def;
    return value;
}

void CMainDlg::LoadSettings() {}
void CMainDlg::ClearRunningFlag() {}
