#include "plugins/plugin_list.h"

#include <cstdio>

#include "engine/settings_schema.h"
#include "framework/registry.h"

namespace {

struct SlotName {
    char text[16];
};

SlotName NameOf(int slot) {
    SlotName name;
    std::snprintf(name.text, sizeof(name.text), "FileName%d", slot);
    return name;
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= PluginList::kSlotCount; }

}  // namespace

PluginList::PluginList() : m_owned(settings::CreateKey(settings::Key::Plugins)), m_key(m_owned.get()) {}

std::string PluginList::Read(int slot) const {
    if (!ValidSlot(slot)) return std::string();
    char path[256];
    if (!fw::ReadRegText(m_key, NameOf(slot).text, path, sizeof(path))) return std::string();
    return path;
}

void PluginList::Write(int slot, const std::string& path) const {
    if (ValidSlot(slot)) fw::WriteRegString(m_key, NameOf(slot).text, path.c_str());
}

void PluginList::WriteAll(const std::vector<std::string>& paths) const {
    for (int slot = 1; slot <= kSlotCount; ++slot)
        Write(slot, static_cast<size_t>(slot) <= paths.size() ? paths[slot - 1] : std::string());
}
