#include "engine/record_cache.h"

#include "engine/window_identity.h"

const CWindowSetting& RecordCache::Load(WindowIdentity& id) {
    if (m_writes != CWindowSetting::Writes()) {
        m_records.clear();
        m_writes = CWindowSetting::Writes();
    }
    const std::string key = CWindowSetting::SourceOf(id.Class(), id.Title(), id.Program());
    auto found = m_records.find(key);
    if (found == m_records.end()) found = m_records.emplace(key, LoadWindowSetting(id)).first;
    return found->second;
}
