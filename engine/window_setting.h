// The settings record of one window identity (class name, title and, for a
// class of a listed family, the program), loaded from the registry at each use
// and never cached.
#pragma once
#include <windows.h>
#include <string>

#include "engine/name_string.h"
#include "framework/raii.h"

#include "hook/lumo_contract.h"

class WindowIdentity;

class CWindowSetting {
public:
    CWindowSetting();

    // Always 1. A missing key gives the defaults (or the older record under
    // the bare class name where there is one, see RecordKeys); a missing value
    // in an existing key reads 0. An identity without a key of its own reads
    // the same way and writes nothing.
    int Load(const char* className, const char* title, const char* program = "");
    // These work on the key of the last Load and create it when missing. A
    // record read from the older key is first copied whole into its own,
    // which the older one serves no more; the older key is left as it is.
    int Save();
    int SaveLastLayered();
    int SaveDword(const char* name, DWORD value);
    int SaveString(const char* name, const char* text);
    void QueryValue(const char* name);

    // How many times this program has opened a record's key to write it:
    // what was read before a change is stale once it moves.
    static unsigned Writes() { return s_writes; }

    // Key below HKCU for an identity, e.g. "Software\...\DialogList\Open";
    // empty for a class of a listed family whose program could not be read,
    // which keeps its state for the run only.
    static std::string KeyPathFor(const char* className, const char* title, const char* program = "");
    // The keys a Load of the identity reads: identities with the same load the same record.
    static std::string SourceOf(const char* className, const char* title, const char* program = "");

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
    // The program's file name the record was loaded for; empty for a class of
    // no family and for a program that could not be read.
    NameString Program;

private:
    void ResetNumbers();
    fw::RegKey CreateRecordKey();

    bool m_fromInherited = false;
    static inline unsigned s_writes = 0;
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

// The record of a window's identity as it is now (class name, title, program).
CWindowSetting LoadWindowSetting(HWND hwnd);
// The same for an identity already read. Every user of a window's record
// gets it here, so what makes up a record's identity is decided in one place.
CWindowSetting LoadWindowSetting(WindowIdentity& id);
// The name of a special window kind's record (GetSpecialWindowKind's numbers);
// empty for any other number. Equal to the kind's label today, but a key users'
// records live under: it must not follow a change of the label.
const char* SpecialRecordName(int kind);
// The record of a special window kind: class "Special", title = its record name.
CWindowSetting LoadSpecialWindowSetting(int kind);
