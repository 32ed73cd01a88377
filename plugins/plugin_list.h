// The plugin list of the Plugins key: values FileName1 .. FileName10, one
// library path (or, in the old layout, bare file name) each, in call order.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "framework/raii.h"

class PluginList {
public:
    static constexpr int kSlotCount = 10;

    // The Plugins key, created when missing; when it cannot be, every slot
    // reads empty and writes are ignored.
    PluginList();
    // A key the caller holds open for the list's lifetime.
    explicit PluginList(HKEY key) : m_key(key) {}

    int SlotCount() const { return kSlotCount; }
    // Slot 1..kSlotCount: a string of at most 255 bytes with its zero; anything
    // missing, longer or not a string (and any other slot) gives "".
    std::string Read(int slot) const;
    // REG_SZ with its terminating zero; slots outside 1..kSlotCount are ignored.
    void Write(int slot, const std::string& path) const;
    // Every slot in order: paths[i] into slot i + 1, "" for the slots past the end.
    void WriteAll(const std::vector<std::string>& paths) const;

private:
    fw::RegKey m_owned;
    HKEY m_key = nullptr;
};
