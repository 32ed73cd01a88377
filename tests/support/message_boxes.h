// Message boxes of another process: found, read (the icon from the screen) and answered.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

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
// Runs fn on a second thread, which then pumps its messages for pumpMs (a box
// shown from the message loop), and answers every box of this process with OK
// meanwhile: their texts, in order.
std::vector<std::string> AnswerBoxesWhile(const std::function<void()>& fn, int pumpMs = 0);
// The box that names a plugin stopped after a fault.
std::string PluginFaultText(const std::string& name, const std::string& path);

}  // namespace lt
