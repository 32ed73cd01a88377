// The settings record of one window identity (class name and title), loaded
// from the registry at each use and never cached.
#pragma once
#include <windows.h>
#include <string>

#include "engine/name_string.h"

#include "hook/lumo_contract.h"

class WindowIdentity;

class CWindowSetting {
public:
    CWindowSetting();

    // Always 1. A missing key gives the defaults; a missing value in an
    // existing key reads 0.
    int Load(const char* className, const char* title);
    // These work on the key of the last Load and create it when missing.
    int Save();
    int SaveLastLayered();
    int SaveDword(const char* name, DWORD value);
    int SaveString(const char* name, const char* text);
    void QueryValue(const char* name);

    // Key below HKCU for a class name and title, e.g. "Software\...\DialogList\Open".
    static std::string KeyPathFor(const char* className, const char* title);

    COLORREF ColorKey;
    int IsUseColorKey;
    int UniqueLayeredRate;
    int IsUseUniqueTransparentRate;
    int AutoLayeredMode;
    int SettingVersion;
    int DisableBeforeShow;
    int HideMenuItem;
    int DisableMenu;
    int DisableSetting;
    int AvalableTitlebar;
    int IsLastLayered;
    NameString ClassName;
    NameString Title;

private:
    void ResetNumbers();
};

// One stored value of the record: its registry name (the member's name), the
// default a missing record gives, and the member's access. Reset, load and save
// walk this table in order.
struct RecordField {
    const char* name;
    DWORD def;
    DWORD (*get)(const CWindowSetting&);
    void (*set)(CWindowSetting&, DWORD);
};
constexpr int kRecordFieldCount = 12;
extern const RecordField kRecordFields[kRecordFieldCount];

// The record of a window's identity as it is now (class name and title).
CWindowSetting LoadWindowSetting(HWND hwnd);
// The same for an identity already read. Every user of a window's record
// gets it here, so what makes up a record's identity is decided in one place.
CWindowSetting LoadWindowSetting(WindowIdentity& id);
// The record of a special window kind: class "Special", title = its display name.
CWindowSetting LoadSpecialWindowSetting(int kind);
