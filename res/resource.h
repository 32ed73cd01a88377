// Resource numbers. The dialog, string and icon numbers are fixed: other
// programs and the registry layout depend on them.
#pragma once

// Dialogs
#define IDD_ABOUTBOX            100
#define IDD_MAIN                102
#define IDD_WINDOW_SETTING      132
#define IDD_PROP_MOUSE          135
#define IDD_PROP_MAIN           136
#define IDD_RATE_POPUP          137
#define IDD_BATCH_PANEL         154
#define IDD_PROP_PLUGIN         160

// Icons
#define IDI_ABOUT               128
#define IDI_PLUGIN              162
#define IDI_APP                 166
#define IDI_MENU_INFO           170
#define IDI_MENU_TASKBAR        171
#define IDI_MENU_SETTINGS       172
#define IDI_MENU_WEB            173
#define IDI_MENU_MAIL           174
#define IDI_MENU_HELP           175
#define IDI_MENU_QUESTIONNAIRE  176
#define IDI_MENU_UPDATE         177
#define IDI_MENU_EXIT           178
#define IDI_MENU_BATCH          179

// Strings: the tray menu's label of the taskbar item (its record has a name of its own).
#define IDS_SPECIAL_TASKBAR     301
#define IDS_QUESTIONNAIRE       322

// Controls. 1000 is the rate slider of the popup, the settings dialog and the first settings page.
#define IDC_STATIC              (-1)
#define IDC_RATE_SLIDER         1000
// version box (100)
#define IDC_ABOUT_ICON          1050
// per-window settings (132)
#define IDC_MODE_KEEP_LAST      1004
#define IDC_MODE_EVERY_START    1005
#define IDC_MODE_NEVER          1006
#define IDC_ADVANCED            1007
#define IDC_OWN_RATE            1008
// settings page "マウス" (135)
#define IDC_USE_MOUSE           1020
#define IDC_USE_MOUSE_DEFAULT   1021
#define IDC_USE_MOUSE_ALT       1022
#define IDC_USE_MOUSE_SHIFT     1023
#define IDC_USE_MOUSE_CTRL      1024
// settings page "半透明化" (136)
#define IDC_DIALOG_FIRST        1027
#define IDC_DISLAYER_END        1028
#define IDC_PERCENT             1031
#define IDC_RATE_EDIT           1032
#define IDC_HIDE_DISABLED       1033
#define IDC_SHOW_NOTIFICATION   1039
// batch change panel (154)
#define IDC_BATCH_LIST          1034
#define IDC_BATCH_REFRESH       1037
#define IDC_BATCH_SLIDER        1038
// plugin page (160)
#define IDC_PLUGIN_ADD          1043
#define IDC_PLUGIN_DOWN         1045
#define IDC_PLUGIN_DELETE       1046
#define IDC_PLUGIN_UP           1047
#define IDC_PLUGIN_LIST         1048
#define IDC_PLUGIN_SETTINGS     1049
