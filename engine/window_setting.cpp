#include "engine/window_setting.h"

#include <cstring>

#include "engine/record_key.h"
#include "engine/settings_schema.h"
#include "engine/special_windows.h"
#include "hook/lumo_contract.h"
#include "engine/window_identity.h"
#include "framework/lead_bytes.h"
#include "framework/raii.h"
#include "framework/registry.h"

namespace {

// Counted as the registry's ANSI functions convert: by the system's code page.
const LeadBytes& AnsiLeadBytes() {
    static const LeadBytes lead = LeadBytesOf();
    return lead;
}

// Only modes 0 to 2 exist; anything else reads and writes as 0.
int ValidMode(int mode) { return static_cast<DWORD>(mode) > 2 ? 0 : mode; }

const char* OrEmpty(const char* s) { return s ? s : ""; }

// A dialog box never recorded starts as the settings sheet's first choice says,
// but only once that choice is stored: the sheet shows a missing one as on
// (the entry's default), a new dialog reads it as off and stays opaque.
int NewDialogLastLayered() { return static_cast<int>(settings::ReadOr(settings::kAutoLayerDialogFirst, 0)); }

}  // namespace

// Registry name = member name, in the order values are read and written.
#define LUMO_RECORD_FIELD(member, def)                                                           \
    {                                                                                            \
        #member, def, [](const CWindowSetting& s) { return static_cast<DWORD>(s.member); },      \
            [](CWindowSetting& s, DWORD v) { s.member = static_cast<decltype(s.member)>(v); }   \
    }
const RecordField kRecordFields[kRecordFieldCount] = {
    LUMO_RECORD_FIELD(IsUseColorKey, 0),
    LUMO_RECORD_FIELD(AvalableTitlebar, 1),
    LUMO_RECORD_FIELD(IsLastLayered, 0),
    LUMO_RECORD_FIELD(DisableBeforeShow, 0),
    LUMO_RECORD_FIELD(DisableSetting, 0),
    LUMO_RECORD_FIELD(HideMenuItem, 0),
    LUMO_RECORD_FIELD(DisableMenu, 0),
    LUMO_RECORD_FIELD(IsUseUniqueTransparentRate, 0),
    LUMO_RECORD_FIELD(UniqueLayeredRate, 80),
    LUMO_RECORD_FIELD(ColorKey, 0),
    LUMO_RECORD_FIELD(AutoLayeredMode, 0),
    LUMO_RECORD_FIELD(SettingVersion, 1),
};
#undef LUMO_RECORD_FIELD

CWindowSetting::CWindowSetting() { ResetNumbers(); }

void CWindowSetting::ResetNumbers() {
    for (const RecordField& field : kRecordFields) field.set(*this, field.def);
}

std::string CWindowSetting::KeyPathFor(const char* className, const char* title, const char* program) {
    return RecordKeyPath(className, title, program, AnsiLeadBytes());
}

std::string CWindowSetting::SourceOf(const char* className, const char* title, const char* program) {
    const RecordKeys keys(className, title, program, AnsiLeadBytes());
    return std::string(keys.Own()) + '\n' + (keys.Inherited() ? keys.Inherited() : "");
}

// The record's key, created when missing; null when it cannot be or the
// identity has none, and then nothing is written: another identity's key is
// never borrowed.
fw::RegKey CWindowSetting::CreateRecordKey() {
    ++s_writes;
    const RecordKeys keys(ClassName.c_str(), Title.c_str(), Program.c_str(), AnsiLeadBytes());
    if (!*keys.Own()) return fw::RegKey();  // an empty path would be HKEY_CURRENT_USER itself
    bool created = false;
    fw::RegKey key = fw::CreateUserKey(keys.Own(), &created);
    if (created && m_fromInherited && keys.Inherited()) {
        // The older record's values as stored, not this record's: a caller may
        // have changed members it does not mean to save.
        fw::RegKey older = fw::OpenUserKey(keys.Inherited());
        if (older)
            for (const RecordField& field : kRecordFields)
                fw::WriteRegDword(key.get(), field.name, ReadRegDword(older.get(), field.name, 0));
    }
    if (key) m_fromInherited = false;
    return key;
}

int CWindowSetting::Load(const char* className, const char* title, const char* program) {
    ClassName = OrEmpty(className);
    Title = OrEmpty(title);
    Program = OrEmpty(program);
    const RecordKeys keys(ClassName.c_str(), Title.c_str(), Program.c_str(), AnsiLeadBytes());
    fw::RegKey key = *keys.Own() ? fw::OpenUserKey(keys.Own()) : fw::RegKey();
    m_fromInherited = !key && keys.Inherited();
    if (m_fromInherited) {
        key = fw::OpenUserKey(keys.Inherited());
        m_fromInherited = static_cast<bool>(key);
    }
    if (!key) {
        ResetNumbers();
        if (CategoryOf(ClassName.c_str()).dialog) IsLastLayered = NewDialogLastLayered();
        return 1;
    }
    // A missing value in an existing key reads 0, not the field's default.
    for (const RecordField& field : kRecordFields) field.set(*this, ReadRegDword(key.get(), field.name, 0));
    AutoLayeredMode = ValidMode(AutoLayeredMode);
    return 1;
}

int CWindowSetting::Save() {
    AutoLayeredMode = ValidMode(AutoLayeredMode);
    fw::RegKey key = CreateRecordKey();
    for (const RecordField& field : kRecordFields) {
        // The layout version written is always the one this program knows.
        const bool version = &field == &kRecordFields[kRecordFieldCount - 1];
        fw::WriteRegDword(key.get(), field.name, version ? 1 : field.get(*this));
    }
    return 1;
}

int CWindowSetting::SaveLastLayered() {
    fw::RegKey key = CreateRecordKey();
    fw::WriteRegDword(key.get(), "IsLastLayered", IsLastLayered);
    return 1;
}

int CWindowSetting::SaveDword(const char* name, DWORD value) {
    fw::RegKey key = CreateRecordKey();
    fw::WriteRegDword(key.get(), name, value);
    return 1;
}

int CWindowSetting::SaveString(const char* name, const char* text) {
    fw::RegKey key = CreateRecordKey();
    fw::WriteRegString(key.get(), name, OrEmpty(text));
    return 1;
}

void CWindowSetting::QueryValue(const char* name) {
    fw::RegKey key = CreateRecordKey();
    ReadRegDword(key.get(), name, 0);
}

CWindowSetting LoadWindowSetting(HWND hwnd) {
    WindowIdentity id(hwnd);
    return LoadWindowSetting(id);
}

CWindowSetting LoadWindowSetting(WindowIdentity& id) {
    CWindowSetting setting;
    setting.Load(id.Class(), id.Title(), id.Program());
    return setting;
}

const char* SpecialRecordName(int kind) {
    static const char* const kNames[] = {"デスクトップ", "タスクバー", "スタートメニュー",
                                         "IMEツールバー", "メニュー",   "ツールチップ"};
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == SPECIAL_KIND_COUNT, "one record name a kind");
    return kind >= 0 && kind < SPECIAL_KIND_COUNT ? kNames[kind] : "";
}

CWindowSetting LoadSpecialWindowSetting(int kind) {
    CWindowSetting setting;
    setting.Load("Special", SpecialRecordName(kind));
    return setting;
}
