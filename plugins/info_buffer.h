// The room GetInformation writes into: the record at the start of 64 KB and
// more of zeroed pages, with inaccessible pages on both sides, so that a
// plugin writing past the record's end reaches nothing of the program's (and
// writing further faults at the boundary instead).
#pragma once
#include <windows.h>

#include "sdk/lumo_plugin.h"

class InfoBuffer {
public:
    static constexpr DWORD kRoom = 64 * 1024;  // beyond the record

    InfoBuffer();
    ~InfoBuffer();
    InfoBuffer(const InfoBuffer&) = delete;
    InfoBuffer& operator=(const InfoBuffer&) = delete;

    // Zero-filled with cbSize set; null when no memory could be had.
    PluginInfo* Record() const { return m_record; }

private:
    void* m_base = nullptr;
    PluginInfo* m_record = nullptr;
};
