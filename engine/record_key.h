// Where a window's settings record lives: its category by class name and the
// key path below HKEY_CURRENT_USER. Plain text only (no system types), so the
// native fuzz build checks the same code.
#pragma once
#include <cstddef>
#include <string>

#include "framework/lead_bytes.h"

struct RecordCategory {
    const char* key;
    bool byTitle;  // dialogs, framework windows, forms and store app frames share generic class names
    bool dialog;
    bool inheritsClassRecord;  // an older record under WindowList\<class> serves while its own is missing
};

RecordCategory CategoryOf(const char* cls);

// What a key path handed to the registry's ANSI functions may be, counted in
// characters (a double-byte character is one): the whole path is converted
// into a buffer of MAX_PATH, so 260 at most (longer fails with ERROR_MORE_DATA);
// a key name is at most 255; one call creates at most 32 levels.
constexpr size_t kMaxRecordPathChars = 260;
constexpr size_t kMaxKeyNameChars = 255;
constexpr size_t kMaxRecordPathLevels = 32;

// How much of a long name its key keeps in front of the digest, in characters.
constexpr size_t kLongNameKeptChars = 100;

// The path of the record `name` in `category` (a short fixed key name): root +
// category + name, each backslash in the name making a key below a key, as long
// as that path is within the limits above. Otherwise root + LongNames + category
// + one key: the name's first characters with backslashes as '/', '~' and the
// FNV-1a 64-bit digest of the whole name in 16 hex digits. An empty name is the
// category key. Built on the stack: a record is loaded for every candidate
// window at every scan tick.
class RecordPath {
public:
    RecordPath() { m_buf[0] = '\0'; }
    RecordPath(const char* category, const char* name, const LeadBytes& lead) { Build(category, name, lead); }
    RecordPath(const RecordPath&) = delete;
    RecordPath& operator=(const RecordPath&) = delete;
    void Build(const char* category, const char* name, const LeadBytes& lead);
    const char* c_str() const { return m_buf; }

private:
    char m_buf[2 * kMaxRecordPathChars + 1];  // every character double-byte
};

// The keys of a window's record. A class of a listed family with its program
// known: ProgramList\<family>\<program>; with the program unknown, none (Own()
// is empty: nothing is written); otherwise the category of the class
// (CategoryOf) with the class or the title. Where older versions kept the
// record under the bare class name (WindowList\<class>), that key is the
// inherited one: it serves while the record's own key is missing.
class RecordKeys {
public:
    RecordKeys(const char* cls, const char* title, const char* program, const LeadBytes& lead);
    RecordKeys(const RecordKeys&) = delete;
    RecordKeys& operator=(const RecordKeys&) = delete;
    const char* Own() const { return m_own.c_str(); }
    const char* Inherited() const { return m_hasInherited ? m_inherited.c_str() : nullptr; }

private:
    RecordPath m_own;
    RecordPath m_inherited;
    bool m_hasInherited = false;
};

// The record's own key path, e.g. "Software\...\DialogList\Open"; empty when
// the identity has none.
std::string RecordKeyPath(const char* cls, const char* title, const char* program, const LeadBytes& lead);
