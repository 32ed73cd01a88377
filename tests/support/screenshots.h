// Pictures of the screen, for docs/ and for debugging a run kept only as a log.
#pragma once
#include <windows.h>
#include <string>

namespace lt {

// Where a picture of docs/ goes: scripts/screenshots.sh sets LUMO_SHOT_DIR and turns
// the files into PNG; otherwise they go to the sandbox and are thrown away.
std::string ShotPath(const char* name);
// Screenshot of the whole screen into a 24-bit BMP file (for docs and debugging).
bool SaveScreenshot(const std::string& path);
// Only the given part of the screen.
bool SaveScreenshot(const std::string& path, const RECT& area);

}  // namespace lt
