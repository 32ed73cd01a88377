/* Plugin interface of the translucency tool: records, flags, request codes
 * and the signatures of the exports a plugin library provides.
 * 32-bit Windows, WINAPI (stdcall) calling convention, undecorated export names. */
#ifndef LUMO_PLUGIN_H
#define LUMO_PLUGIN_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#define LUMO_PLUGIN_VERSION 100

#pragma pack(push, 4)

typedef struct PluginInfo {
    DWORD cbSize;               /* the host sets 1288 before GetInformation */
    char szName[256];
    char szVersion[256];
    char szDescription[256];
    char szAuthor[256];
    char szId[256];             /* unique identifier */
    DWORD reserved;
} PluginInfo;

typedef struct PluginContext {
    int nSlot;                  /* 1..10; 0 during ShowSettingDialog */
    void* pHost;                /* opaque; pass back unchanged */
} PluginContext;

typedef struct WindowStatus {
    HWND hWnd;
    int bLayered;               /* 1 translucent, 0 opaque */
    int nRate;                  /* per cent, 0 faintest .. 100 densest */
    int bUseColorKey;           /* 1 = colour key applied */
    COLORREF crColorKey;
} WindowStatus;

#pragma pack(pop)

/* Request codes of the host callback. */
#define LUMO_REQ_IS_LAYERED   1   /* -> 1 or 0 */
#define LUMO_REQ_SET_LAYERED  2   /* arg4 = target state -> 1 */
#define LUMO_REQ_SAVE_DWORD   10  /* arg4 = value name, arg5 = number -> 1 */
#define LUMO_REQ_QUERY_VALUE  11  /* arg4 = value name -> 0 */
#define LUMO_REQ_SAVE_STRING  12  /* arg4 = value name, arg5 = text -> 1 */
#define LUMO_REQ_SAVE_STRING2 13  /* as 12 -> 4 */

typedef int(WINAPI* HostCallback)(PluginContext* context, int code, HWND hWnd, DWORD arg4, DWORD arg5);

/* Exports. "bool" results are one-byte truth values. */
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

#ifdef __cplusplus
}
#endif

#endif
