#include "app/plugin_hang.h"

#include <windows.h>

#include "app/run_end.h"
#include "framework/app.h"
#include "hook/lumo_contract.h"
#include "plugins/hung_plugins.h"
#include "plugins/plugin_fault.h"
#include "plugins/plugin_watchdog.h"

namespace {

// The process's exit code after a hang: no fault's code, and no success either.
const UINT kHungExitCode = 0x4C48;  // "HL"

RunEnd* g_end = nullptr;

void OnPluginHang(const HungCall& call) {
    // First the record, so the next start leaves the plugin out even if this
    // thread gets no further; then what the last word takes back.
    RecordHungPlugin(call.path);
    // The held thread can finish no status change it is making: nobody waits for it.
    for (int step = 0; g_end && g_end->LastWordStep(step, call.thread); ++step) {
    }
    // While a library loads the loader's lock is held, and a box may need to load
    // one: the next start says it then (Plugins\Stopped is still untold).
    if (!call.loading) {
        const std::string path = call.path ? call.path : "";
        MessageBoxA(nullptr, PluginHangText(PluginShownName(call.name, path), path).c_str(), LUMO_MAIN_WINDOW_TITLE,
                    MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST | MB_SETFOREGROUND);
        RecordHungPlugin(call.path, true);  // said: the next start need not say it again
    }
    TerminateProcess(GetCurrentProcess(), kHungExitCode);
}

}  // namespace

std::string PluginHangText(const std::string& name, const std::string& path) {
    return "プラグイン「" + name + "」（" + path +
           "）が応答しなくなったため、ルーモを終了しました。\n半透明にしたウィンドウは元に戻しました。"
           "このプラグインは、［設定］の［プラグイン］で使うように戻すまで読み込みません。";
}

void InstallPluginHangHandler(RunEnd* end) {
    g_end = end;
    SetPluginHangHandler(OnPluginHang);
}
