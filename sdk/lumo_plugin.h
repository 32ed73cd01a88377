/* Plugin interface of Lumo: the exports a plugin library provides, the three
 * records and the flags they exchange with the host, and the host callback's
 * request codes. The host is built against this same header.
 *
 * Libraries are 32-bit x86. Every export uses WINAPI (stdcall) and is looked
 * up by its undecorated name (with MinGW: a .def file and -Wl,--kill-at).
 *
 * Loading and lifetime
 *   The host keeps ten slots, filled from the registry list
 *   HKCU\Software\Torvane\Lumo4\Plugins, values FileName1 .. FileName10 (full
 *   paths; slot 1 is called first). For each slot it loads the library and
 *   requires, in this order:
 *     InitPlugin        must be exported; it is never called.
 *     GetPluginVersion  must return LUMO_PLUGIN_VERSION (100). Below 100 the
 *                       user is told the plugin is too old; above, the slot
 *                       stays empty silently.
 *     GetInformation    gets a zero-filled PluginInfo with cbSize set to
 *                       sizeof(PluginInfo) and must return a non-zero low byte.
 *   The seven pass entry points are then resolved once; each is optional.
 *   A library stays loaded until the user changes the plugin list in the
 *   settings sheet: then every slot is released and the list is loaded again.
 *   Nothing is called at exit, and Destroy is never called, so keep no state
 *   that must be flushed at the end (write settings when they change).
 *   A library listed in two slots is one loaded instance (shared static data)
 *   whose entry points run twice per pass; context->nSlot tells the calls
 *   apart. The plugin list page also loads a library briefly to call
 *   GetInformation again and ShowSettingDialog (nSlot 0 there).
 *
 * Call order
 *   Every 30 ms scan tick:
 *     BeforeScan                          clear *pContinue to skip this tick
 *     for each top-level window that may be made translucent:
 *       BeforeScanWindow                  every tick, also for windows done with
 *       (automatic state, only until the window is done with)
 *       AfterScanWindow
 *     AfterScan                           not called when BeforeScan cleared continue
 *   Every change of a window's translucency (automatic, user, plugin):
 *     BeforeSetStatus -> the change -> AfterSetStatus
 *   A window command (tray menu item, wheel click, toggle tool):
 *     MouseClick, before the toggle, slider or settings dialog
 *
 * Flags
 *   Before a pass the host sets *pApply = 0 and *pContinue = 1. All slots of a
 *   pass share the same flags and records, so a plugin sees what earlier slots
 *   left; the host reads them once, after slot 10. Apply counts as set only
 *   when it is exactly 1.
 *     BeforeScanWindow, MouseClick: apply 1 applies the (edited) status to
 *       status->hWnd, which may be changed to act on another window; then
 *       continue 0 skips the window for this tick / cancels the command.
 *     AfterScanWindow, AfterSetStatus: apply 1 applies the (edited) status.
 *     BeforeSetStatus: apply 0 with continue 0 vetoes the change (nothing is
 *       changed or saved, no AfterSetStatus). apply 1 makes the change use
 *       bLayered, nRate, bUseColorKey and crColorKey of *requested (its hWnd is
 *       not read back), whatever continue says. Any other combination changes
 *       the window with the values the host asked for.
 *
 * Re-entry
 *   Applying a status and callback request LUMO_REQ_SET_LAYERED change a window
 *   from inside a pass, which runs BeforeSetStatus and AfterSetStatus again
 *   with fresh flags. Set apply in AfterSetStatus only when the status differs
 *   from what you want, or every change starts a new one. The host refuses
 *   changes nested more than LUMO_MAX_STATUS_NESTING deep: such a change is
 *   dropped without any pass.
 *
 * Threads
 *   Everything runs on the host's user-interface thread. Call the callback only
 *   on that thread, from inside an entry point; the context stays valid while
 *   the library is loaded (for ShowSettingDialog: during that call only).
 *   Called from any other thread (one of the plugin's own), the callback does
 *   nothing and returns 0, whatever the request.
 *
 * Time
 *   Return promptly from every entry point and from DllMain. A call still
 *   running after 3 s while the host answers no message stops the plugin for
 *   the run once it returns; one still running after 6 s ends the host's run
 *   (the windows it made translucent are restored first), and the library is
 *   not loaded again until the user takes it back in on the plugin page. A
 *   dialog of the plugin's own keeps the host answering. While a pass runs, a
 *   pass of its kind (at the same change depth) and the scan do not start.
 */
#ifndef LUMO_PLUGIN_H
#define LUMO_PLUGIN_H

#include <windows.h>
#include <stddef.h>

#if !defined(_WIN32) || defined(_WIN64)
#error "Lumo plugins are 32-bit x86 libraries"
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define LUMO_PLUGIN_VERSION 100
#define LUMO_MAX_STATUS_NESTING 4

#pragma pack(push, 4)

typedef struct PluginInfo {
    DWORD cbSize;               /* set by the host to sizeof(PluginInfo) = 1288 */
    char szName[256];           /* NUL-terminated ANSI (code page 932), at most 255 characters */
    char szVersion[256];
    char szDescription[256];
    char szAuthor[256];
    char szId[256];             /* unique; the list page refuses a second plugin with the same id */
    DWORD reserved;             /* zero; never read */
} PluginInfo;

typedef struct PluginContext {
    int nSlot;                  /* 1..10; 0 during ShowSettingDialog */
    void* pHost;                /* opaque; pass back unchanged */
} PluginContext;

typedef struct WindowStatus {
    HWND hWnd;
    int bLayered;               /* 1 translucent, 0 opaque; in a requested status: the state to set */
    int nRate;                  /* per cent, 0 faintest .. 100 densest */
    int bUseColorKey;           /* 1 = the colour key is applied with the alpha */
    COLORREF crColorKey;
} WindowStatus;

#pragma pack(pop)

#ifdef __cplusplus
#define LUMO_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define LUMO_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

LUMO_STATIC_ASSERT(sizeof(PluginInfo) == 1288, "PluginInfo is 1288 bytes");
LUMO_STATIC_ASSERT(offsetof(PluginInfo, szName) == 4, "PluginInfo.szName at 4");
LUMO_STATIC_ASSERT(offsetof(PluginInfo, szVersion) == 260, "PluginInfo.szVersion at 260");
LUMO_STATIC_ASSERT(offsetof(PluginInfo, szDescription) == 516, "PluginInfo.szDescription at 516");
LUMO_STATIC_ASSERT(offsetof(PluginInfo, szAuthor) == 772, "PluginInfo.szAuthor at 772");
LUMO_STATIC_ASSERT(offsetof(PluginInfo, szId) == 1028, "PluginInfo.szId at 1028");
LUMO_STATIC_ASSERT(offsetof(PluginInfo, reserved) == 1284, "PluginInfo.reserved at 1284");
LUMO_STATIC_ASSERT(sizeof(PluginContext) == 8, "PluginContext is 8 bytes");
LUMO_STATIC_ASSERT(offsetof(PluginContext, pHost) == 4, "PluginContext.pHost at 4");
LUMO_STATIC_ASSERT(sizeof(WindowStatus) == 20, "WindowStatus is 20 bytes");
LUMO_STATIC_ASSERT(offsetof(WindowStatus, bLayered) == 4, "WindowStatus.bLayered at 4");
LUMO_STATIC_ASSERT(offsetof(WindowStatus, nRate) == 8, "WindowStatus.nRate at 8");
LUMO_STATIC_ASSERT(offsetof(WindowStatus, bUseColorKey) == 12, "WindowStatus.bUseColorKey at 12");
LUMO_STATIC_ASSERT(offsetof(WindowStatus, crColorKey) == 16, "WindowStatus.crColorKey at 16");

/* Request codes of the host callback: callback(context, code, hWnd, arg4, arg5).
 * "Settings key" is the registry key of the window's per-window record (by its
 * class name or, for dialog boxes and similar, its title; for a class many
 * programs share, by the class and the program); it is created when missing. */
#define LUMO_REQ_IS_LAYERED   1   /* -> 1 when hWnd has the layered style, else 0 */
#define LUMO_REQ_SET_LAYERED  2   /* arg4 = 1 translucent, other opaque; ignored for windows the
                                     program does not act on; the scan leaves hWnd alone afterwards -> 1 */
#define LUMO_REQ_SAVE_DWORD   10  /* arg4 = value name, arg5 = number: REG_DWORD into the settings key -> 1 */
#define LUMO_REQ_QUERY_VALUE  11  /* arg4 = value name: creates the settings key; no value is delivered -> 0 */
#define LUMO_REQ_SAVE_STRING  12  /* arg4 = value name, arg5 = text: REG_SZ into the settings key -> 1 */
#define LUMO_REQ_SAVE_STRING2 13  /* as 12 -> 4 */
/* Any other code does nothing and answers 0; so does every code with a context
 * pointer the host did not hand out, or one of a plugin no longer loaded. */

typedef int(WINAPI* HostCallback)(PluginContext* context, int code, HWND hWnd, DWORD arg4, DWORD arg5);

/* Exports, as the host calls them. BOOLEAN results: only the low byte is read. */
typedef void(WINAPI* PFN_InitPlugin)(void);
typedef int(WINAPI* PFN_GetPluginVersion)(void);
typedef BOOLEAN(WINAPI* PFN_GetInformation)(PluginInfo* info);
typedef BOOLEAN(WINAPI* PFN_ShowSettingDialog)(HWND parent, HostCallback callback, PluginContext* context);
typedef BOOLEAN(WINAPI* PFN_BeforeScan)(int* pContinue, HostCallback callback, PluginContext* context);
typedef BOOL(WINAPI* PFN_AfterScan)(HostCallback callback, PluginContext* context);
typedef BOOLEAN(WINAPI* PFN_BeforeScanWindow)(WindowStatus* status, int* pApply, int* pContinue,
                                               HostCallback callback, PluginContext* context);
typedef BOOLEAN(WINAPI* PFN_AfterScanWindow)(WindowStatus* status, int* pApply,
                                              HostCallback callback, PluginContext* context);
typedef BOOLEAN(WINAPI* PFN_BeforeSetStatus)(WindowStatus* current, WindowStatus* requested, int* pApply,
                                              int* pContinue, HostCallback callback, PluginContext* context);
typedef BOOLEAN(WINAPI* PFN_AfterSetStatus)(WindowStatus* status, int* pApply,
                                             HostCallback callback, PluginContext* context);
typedef BOOLEAN(WINAPI* PFN_MouseClick)(WindowStatus* status, int* pApply, int* pContinue,
                                         HostCallback callback, PluginContext* context);

/* Prototypes for a plugin's own source: define LUMO_PLUGIN_DECLARE_EXPORTS
 * before including this header so the compiler checks your definitions.
 * The decorated stdcall names (MinGW) are given for the .def file. */
#ifdef LUMO_PLUGIN_DECLARE_EXPORTS
void WINAPI InitPlugin(void);                                            /* InitPlugin@0 */
int WINAPI GetPluginVersion(void);                                       /* GetPluginVersion@0 */
BOOLEAN WINAPI GetInformation(PluginInfo* info);                         /* GetInformation@4 */
BOOLEAN WINAPI ShowSettingDialog(HWND parent, HostCallback callback, PluginContext* context); /* @12 */
BOOLEAN WINAPI BeforeScan(int* pContinue, HostCallback callback, PluginContext* context);    /* @12 */
BOOL WINAPI AfterScan(HostCallback callback, PluginContext* context);                        /* @8 */
BOOLEAN WINAPI BeforeScanWindow(WindowStatus* status, int* pApply, int* pContinue,
                                HostCallback callback, PluginContext* context);              /* @20 */
BOOLEAN WINAPI AfterScanWindow(WindowStatus* status, int* pApply,
                               HostCallback callback, PluginContext* context);               /* @16 */
BOOLEAN WINAPI BeforeSetStatus(WindowStatus* current, WindowStatus* requested, int* pApply, int* pContinue,
                               HostCallback callback, PluginContext* context);               /* @24 */
BOOLEAN WINAPI AfterSetStatus(WindowStatus* status, int* pApply,
                              HostCallback callback, PluginContext* context);                /* @16 */
BOOLEAN WINAPI MouseClick(WindowStatus* status, int* pApply, int* pContinue,
                          HostCallback callback, PluginContext* context);                    /* @20 */
#endif

#ifdef __cplusplus
}
#endif

#endif
