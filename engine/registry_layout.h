// Where everything of the program lives below HKEY_CURRENT_USER. Shared by
// lumo.exe and lumotoggle.exe; plain text only, so any deliverable can use it.
#pragma once

#define LUMO_ROOT_KEY "Software\\Torvane\\Lumo4"
#define LUMO_SETTING_KEY LUMO_ROOT_KEY "\\Setting"
#define LUMO_MOUSE_KEY LUMO_ROOT_KEY "\\Mouse"
#define LUMO_PLUGINS_KEY LUMO_ROOT_KEY "\\Plugins"
// Under Setting: the main window's handle, for the toggle tool.
#define LUMO_MESSAGE_VALUE "Message"

// Per-window record categories, each a key below the root.
#define LUMO_WINDOW_LIST "WindowList"
#define LUMO_DIALOG_LIST "DialogList"
#define LUMO_AFX_WINDOW_LIST "AfxWindowList"
#define LUMO_VB_WINDOW_LIST "VBWindowList"
#define LUMO_SPECIAL_LIST "Special"
