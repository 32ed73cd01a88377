// The names lumo.exe and lumotoggle.exe must agree on: the single-instance
// mutex, the main window's title and mark, and where everything lives below
// HKEY_CURRENT_USER. Plain text only, so any deliverable (and the resource
// script) can use it.
#pragma once

// Held by the running lumo.exe; the toggle tool sends nothing while it is missing.
#define LUMO_MUTEX_NAME "lumo"
// The main dialog box's title (and the title of the program's message boxes);
// the toggle tool sends only to a dialog box titled so.
#define LUMO_MAIN_WINDOW_TITLE "ルーモ"
// A window property only lumo.exe sets, on its main dialog box: unlike the
// title, no message to the window changes it, so the toggle tool finds the
// window by it when the title or Message no longer lead there.
#define LUMO_MAIN_WINDOW_PROP "LumoMainWindow"

#define LUMO_ROOT_KEY "Software\\Torvane\\Lumo4"
#define LUMO_SETTING_KEY LUMO_ROOT_KEY "\\Setting"
#define LUMO_MOUSE_KEY LUMO_ROOT_KEY "\\Mouse"
#define LUMO_PLUGINS_KEY LUMO_ROOT_KEY "\\Plugins"
// Under Setting: the main window's handle as a REG_DWORD, for the toggle tool.
#define LUMO_MESSAGE_VALUE "Message"

// Per-window record categories, each a key below the root.
#define LUMO_WINDOW_LIST "WindowList"
#define LUMO_DIALOG_LIST "DialogList"
#define LUMO_AFX_WINDOW_LIST "AfxWindowList"
#define LUMO_VB_WINDOW_LIST "VBWindowList"
#define LUMO_SPECIAL_LIST "Special"
// Frames of store apps: one class and one host process for all, so by title.
#define LUMO_APP_FRAME_LIST "AppFrameWindowList"
// Programs of a class that many programs share or that changes at every run:
// <family>\<program file name> below it.
#define LUMO_PROGRAM_LIST "ProgramList"
// Below the root: the records of names too long for a path of their own, one
// key per category beside the categories, so no name in a category reaches them.
#define LUMO_LONG_NAMES "LongNames"
