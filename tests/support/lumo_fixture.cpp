#include "tests/support/lumo_fixture.h"

#include "hook/hook_api.h"
#include "tests/support/registry.h"
#include "tests/support/tray_menu.h"

namespace lt {

void LumoFixture::StartLumo() {
    if (options.stampBuild) SkipFirstStartHelp();
    if (!options.plugins.empty()) ListPlugins(options.plugins);
    lumo.keepHookMessage = options.keepHookMessage;
    lumo.currentFolder = options.currentFolder;
    ASSERT_TRUE(lumo.Start(options.exe.c_str())) << options.exe << " did not show its main window";
    if (options.waitInputIdle) {
        ASSERT_EQ(0u, WaitForInputIdle(lumo.proc.Handle(), 15000)) << "its initialisation did not end";
    }
}

void HelperBitsFixture::GiveHooksToHelperBits() {
    if (Bits() != 64 || !UnderWine()) return;
    options.exe = ProgramCopy("lumo-x64-hooks", {LUMO_HOOK_DLL_NAME});
    ASSERT_FALSE(options.exe.empty()) << "the copy of the program";
}

void LumoFixture::Choose(const std::vector<UINT>& keys, int syncMs) {
    HWND menu = OpenTrayMenu(lumo);
    ASSERT_NE(nullptr, menu) << "the tray menu did not open";
    PressKeys(menu, keys);
    ASSERT_TRUE(WaitMenuClosed(Pid()));
    // The command runs after the menu is gone; a send returns once the main thread is free again.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(lumo.main, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(syncMs), &ignored);
}

}  // namespace lt
