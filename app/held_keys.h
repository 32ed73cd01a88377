// The modifier keys as the user holds them now. Read where a request enters
// (the wheel press, the tray choice, the toggle tool's request) and handed
// down with the command. The program's own thread rarely has the keyboard,
// so its view of the keys (GetKeyState) is whatever it saw last, perhaps in
// a dialog of its own long closed; the system's view is the user's.
#pragma once
#include "engine/command_rules.h"

ModifierKeys HeldModifierKeys();
