// Menu item texts: the cut of a window title and what a typed character
// chooses. Plain text only (no system types), so the native fuzz build checks
// the same code.
#pragma once
#include <string>
#include <vector>

#include "framework/lead_bytes.h"

#define MENU_TITLE_MAX_BYTES 50

// A title of more than 50 bytes keeps at most 49, never half a double-byte
// character, followed by "...".
std::string CutMenuTitle(const std::string& title, const LeadBytes& lead);

// A text shown as it is in a menu: every '&' doubled, so none marks a mnemonic.
std::string EscapeMenuText(const std::string& text, const LeadBytes& lead);

// The byte after the first '&' that is not doubled, 0 when there is none.
char MnemonicOf(const char* text, const LeadBytes& lead);

// One item as WM_MENUCHAR sees it: text = the record's text, or null when the
// item is not one of ours (not owner-drawn or foreign data).
struct MenuCharItem {
    const char* text;
    bool highlighted;
};
struct MenuCharPick {
    int index;     // -1: no item takes the character
    bool execute;  // else select it
};
// One match: execute it. Several: select the next match after the highlighted
// item, wrapping. Letters match in either case.
MenuCharPick PickMenuChar(char typed, const std::vector<MenuCharItem>& items, const LeadBytes& lead);
