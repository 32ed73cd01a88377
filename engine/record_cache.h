// Records read once over one pass through many windows (a showing of the tray
// menu, a fill of the batch panel): windows that share a record key cost one
// registry read between them. A pass takes a fresh cache, so a record edited
// since the last pass is read anew; a record this program writes meanwhile
// empties it.
#pragma once
#include <map>
#include <string>

#include "engine/window_setting.h"

class WindowIdentity;

class RecordCache {
public:
    // The record of the window's identity as LoadWindowSetting gives it; its
    // ClassName and Title are those of the first window read under its key.
    const CWindowSetting& Load(WindowIdentity& id);
    void Clear() { m_records.clear(); }

private:
    std::map<std::string, CWindowSetting> m_records;
    unsigned m_writes = CWindowSetting::Writes();
};
