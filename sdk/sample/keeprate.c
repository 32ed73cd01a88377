/* keeprate: keeps the windows of chosen classes at a chosen transparency rate.
 *
 * Whenever Lumo is about to make a window translucent (automatically, by the
 * user's toggle, the slider or another plugin), BeforeSetStatus looks up the
 * window's class name in HKCU\Software\LumoPlugins\KeepRate; a REG_DWORD value
 * of that name is the rate (0..100) the window gets instead. Changes to opaque
 * are left alone, and so is a change an earlier plugin has vetoed. */
#define LUMO_PLUGIN_DECLARE_EXPORTS
#include "../lumo_plugin.h"

#include <string.h>

#define KEEPRATE_KEY "Software\\LumoPlugins\\KeepRate"

/* The rate configured for the window's class, or -1. */
static int ConfiguredRate(HWND hWnd) {
    char cls[256];
    HKEY key;
    DWORD rate = 0, type = 0, size = sizeof(rate);
    LONG rc;
    if (!GetClassNameA(hWnd, cls, sizeof(cls))) return -1;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, KEEPRATE_KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return -1;
    rc = RegQueryValueExA(key, cls, NULL, &type, (BYTE*)&rate, &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_DWORD) return -1;
    return rate > 100 ? 100 : (int)rate;
}

void WINAPI InitPlugin(void) {}

int WINAPI GetPluginVersion(void) { return LUMO_PLUGIN_VERSION; }

BOOLEAN WINAPI GetInformation(PluginInfo* info) {
    if (info->cbSize < sizeof(PluginInfo)) return FALSE;
    strcpy(info->szName, "KeepRate");
    strcpy(info->szVersion, "1.0");
    strcpy(info->szDescription, "Keeps windows of chosen classes at a fixed rate (" KEEPRATE_KEY ").");
    strcpy(info->szAuthor, "Lumo SDK sample");
    strcpy(info->szId, "lumo.sample.keeprate");
    return TRUE;
}

BOOLEAN WINAPI BeforeSetStatus(WindowStatus* current, WindowStatus* requested, int* pApply, int* pContinue,
                               HostCallback callback, PluginContext* context) {
    int rate;
    (void)current;
    (void)callback;
    (void)context;
    if (*pApply == 0 && *pContinue == 0) return TRUE; /* vetoed by an earlier slot */
    if (requested->bLayered != 1) return TRUE;
    rate = ConfiguredRate(requested->hWnd);
    if (rate < 0) return TRUE;
    /* apply 1 makes the host use *requested: keep what earlier slots put there. */
    requested->nRate = rate;
    *pApply = 1;
    return TRUE;
}
