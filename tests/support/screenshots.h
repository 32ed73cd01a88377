// Pictures of the screen, for docs/ and for debugging a run kept only as a log.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace lt {

// Where a picture of docs/ goes: scripts/screenshots.sh sets LUMO_SHOT_DIR and turns
// the files into PNG; otherwise they go to the sandbox and are thrown away.
std::string ShotPath(const char* name);
// Screenshot of the whole screen into a 24-bit BMP file (for docs and debugging).
bool SaveScreenshot(const std::string& path);
// Only the given part of the screen.
bool SaveScreenshot(const std::string& path, const RECT& area);

// A window for the pictures of the tray menu and the batch panel, with its icon as every window has on
// Windows: made inside lumo.exe by the test plugin demo_windows (tests/plugins/demo_windows.cpp), since
// Wine draws an icon only in the process that made it.
struct DemoWindow {
    const char* title;
    int x, y, w, h;
};
// Names the windows for the plugin, made in this order (each in front of the last) once lumo loads it;
// the plugin's path, for StartOptions::plugins.
std::string PlanDemoWindows(const std::vector<DemoWindow>& windows);
// The windows, in the same order, once lumo (pid) shows them; a null for one that did not appear.
std::vector<HWND> WaitForDemoWindows(DWORD pid, const std::vector<DemoWindow>& windows);

}  // namespace lt
