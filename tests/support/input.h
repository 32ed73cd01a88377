// Real input through SendInput and the X pointer, as a user gives it.
#pragma once
#include <windows.h>
#include <functional>
#include <string>

namespace lt {

enum Modifier : unsigned { kNoKey = 0, kCtrl = 1, kShift = 2, kAlt = 4 };
// A real key press or release through SendInput (seen by GetKeyState of other programs).
void SendKey(WORD vk, bool down);
// Screen points in the middle of a window's caption (left of its buttons) and of its client area.
POINT TitleBarPoint(HWND hwnd);
POINT ClientPoint(HWND hwnd);
// Moves the cursor to pt, holds the modifier keys, clicks the wheel button and
// releases the keys once handled() is true (checked while pumping, for up to 10 s).
// False when pt is not on target (another window covers it) or handled() stayed false.
// clicks 2: two presses at once, which the system takes for a double click.
bool MiddleClick(HWND target, POINT pt, unsigned modifiers, const std::function<bool()>& handled, int clicks = 1);
// A count of a helper started with --count-input ("Activations", "NcWheel", "Wheel"), 0 before the first.
DWORD HelperInputCount(const std::string& title, const char* name);
// A real left-button drag with the X pointer: press at `from`, move to `to`, release
// there; true once released() holds (checked while pumping, for up to 10 s).
bool Drag(POINT from, POINT to, const std::function<bool()>& released);
// Brings hwnd to the foreground, asking again while waiting (a loaded machine can
// let a request pass unheeded); true once it is there.
bool MakeForeground(HWND hwnd);
// Activates hwnd, a window of a helper started with --count-input under that title;
// true once the helper has seen the activation, so every hook has handled it.
bool Activate(HWND hwnd, const std::string& title);

}  // namespace lt
