// Where a window's settings record lives: its category by class name and the
// key path below HKEY_CURRENT_USER. Plain text only (no system types), so the
// native fuzz build checks the same code.
#pragma once
#include <string>

struct RecordCategory {
    const char* key;
    bool byTitle;  // dialogs, framework windows and forms share generic class names
    bool dialog;
};

RecordCategory CategoryOf(const char* cls);

// Root + category + name part. Built on the stack: a record is loaded for
// every candidate window at every scan tick. An empty name is the category key.
class RecordPath {
public:
    RecordPath(const char* category, const char* name);
    RecordPath(const RecordPath&) = delete;
    RecordPath& operator=(const RecordPath&) = delete;
    const char* c_str() const { return m_long.empty() ? m_buf : m_long.c_str(); }

private:
    char m_buf[512];
    std::string m_long;
};

// The record's key path for a class name and title, e.g. "Software\...\DialogList\Open".
std::string RecordKeyPath(const char* cls, const char* title);
