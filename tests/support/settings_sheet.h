// The settings sheet of a running lumo.exe, driven from outside: opened with
// the tray command, pages switched and buttons pressed by posted messages
// (a press that shows a box must not wait for it), boxes read and answered.
#pragma once
#include <windows.h>
#include <string>

#include "tests/support/processes.h"

namespace lt {

extern const char* const kSheetTitle;  // "ルーモの設定"

// Chooses "設定(&C)" in the tray menu and waits for the sheet; null when it did not open.
HWND OpenSettingsSheet(const Lumo& lumo);
HWND CurrentPage(HWND sheet);
// Shows page `index` and returns it (null when the sheet stayed on another page).
HWND ShowPage(HWND sheet, int index);
// PSBTN_OK / PSBTN_CANCEL, posted.
void PressSheetButton(HWND sheet, int button);
bool WaitSheetClosed(HWND sheet, int timeoutMs = 10000);

// A message box of the process: not the sheet, not a file dialog.
HWND FindBox(DWORD pid, int timeoutMs = 10000);
std::string BoxText(HWND box);
// Answers the box with the button and waits until it is gone.
bool AnswerBox(HWND box, int button);
// The box's text after answering it with OK; "" when none came within the time.
std::string TakeBox(DWORD pid, int timeoutMs = 10000);

// The open-file dialog of the process, or null.
HWND FindFileDialog(DWORD pid, int timeoutMs = 10000);
// Types the path into its file-name field and presses OK; true once it is gone.
bool ChooseFile(HWND dialog, const std::string& path);

// Posts the characters to an edit control after selecting its whole text ("" empties it).
void TypeInto(HWND edit, const std::string& text);

}  // namespace lt
