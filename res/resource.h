// Resource numbers. The dialog, string and icon numbers are fixed: other
// programs and the registry layout depend on them.
#pragma once

// Dialogs
#define IDD_ABOUTBOX            100
#define IDD_MAIN                102
#define IDD_WINDOW_SETTING      132
#define IDD_PROP_MAIN           135
#define IDD_PROP_MOUSE          136
#define IDD_RATE_POPUP          137
#define IDD_BATCH_PANEL         154
#define IDD_PROP_PLUGIN         160

// Icons
#define IDI_ABOUT               128
#define IDI_DIALOG              162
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

// Strings: the special window kinds are 300 + their index.
#define IDS_SPECIAL_FIRST       300
#define IDS_SPECIAL_DESKTOP     300
#define IDS_SPECIAL_TASKBAR     301
#define IDS_SPECIAL_STARTMENU   302
#define IDS_SPECIAL_IMEBAR      303
#define IDS_SPECIAL_MENU        304
#define IDS_SPECIAL_TOOLTIP     305
#define IDS_QUESTIONNAIRE       322

// Controls
#define IDC_STATIC              (-1)
