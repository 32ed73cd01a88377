// Message boxes of another process: found, read (the icon from the screen) and answered.
#pragma once
#include <windows.h>
#include <string>

namespace lt {

struct MessageBoxInfo {
    HWND hwnd = nullptr;
    std::string caption;
    std::string text;
    bool exclamationIcon = false;
    bool questionIcon = false;
};
// A message box of the process (class #32770 with the static text of a box).
HWND FindMessageBox(DWORD pid, int timeoutMs = 10000);
MessageBoxInfo ReadMessageBox(HWND box);
void PressButton(HWND dialog, int id);

}  // namespace lt
