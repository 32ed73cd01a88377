// The stored plugin list: what a slot reads as, and what writing the whole
// list leaves in each of the ten values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/plugin_list.h"
#include "tests/support/lumo_test.h"

namespace {

// Slot numbers count from 1 without padding, so Slot(1) gives FileName1 and Slot(10) gives
// FileName10.
std::string Slot(int i) { return "FileName" + std::to_string(i); }

TEST(PluginList, ASlotReadsOnlyAStringThatFits) {
    const std::string k = lt::Key("Plugins");
    const DWORD number = 0x41;
    lt::RegWriteString(k, "FileName1", "C:\\a.dll");
    lt::RegWriteRaw(k, "FileName2", REG_DWORD, &number, sizeof(number));
    // The two long strings mark the limit from both sides: 255 characters is refused and 254,
    // which takes 255 bytes with its zero, still reads back whole.
    lt::RegWriteString(k, "FileName3", std::string(255, 'x'));  // 256 bytes with its zero
    lt::RegWriteString(k, "FileName4", std::string(254, 'y'));
    // FileName11 and FileName0 hold good strings, so the empty answers for slots 11 and 0 come
    // from the range check and not from missing values.
    lt::RegWriteString(k, "FileName11", "C:\\beyond.dll");
    lt::RegWriteString(k, "FileName0", "C:\\before.dll");
    const PluginList list;
    ASSERT_EQ(10, list.SlotCount());
    struct { int slot; std::string text; } cases[] = {
        {1, "C:\\a.dll"}, {2, ""}, {3, ""}, {4, std::string(254, 'y')}, {5, ""}, {0, ""}, {11, ""}, {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(c.text, list.Read(c.slot)) << "slot " << c.slot;
}

TEST(PluginList, WriteAllFillsEverySlotAndRoundTrips) {
    const std::string k = lt::Key("Plugins");
    const DWORD number = 7;
    // The number in slot 9 lies past the end of the two-entry list, so finding REG_SZ there later
    // proves that WriteAll also replaces the unused slots.
    lt::RegWriteRaw(k, "FileName9", REG_DWORD, &number, sizeof(number));
    const std::vector<std::string> paths = {"C:\\one.dll", "D:\\プラグイン\\two.dll"};
    PluginList().WriteAll(paths);
    const PluginList list;
    for (int i = 1; i <= 10; ++i) {
        // Slots count from 1 and paths from 0, so slot 2 expects paths[1]. Slots 3 to 10 expect an
        // empty string, stored in one byte.
        const std::string expected = i <= 2 ? paths[i - 1] : "";
        DWORD size = 0;
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), lt::RegValueType(k, Slot(i).c_str(), &size)) << Slot(i);
        EXPECT_EQ(expected.size() + 1, size) << Slot(i) << " with its terminating zero";
        EXPECT_EQ(expected, list.Read(i)) << Slot(i);
    }

    std::vector<std::string> eleven;
    for (int i = 1; i <= 11; ++i) eleven.push_back("C:\\p" + std::to_string(i) + ".dll");
    list.WriteAll(eleven);
    EXPECT_EQ("C:\\p10.dll", list.Read(10));
    EXPECT_EQ(static_cast<DWORD>(REG_NONE), lt::RegValueType(k, "FileName11")) << "only ten slots exist";
}

TEST(PluginList, WithoutAKeyReadsEmptyAndWritesNothing) {
    const PluginList list(nullptr);
    list.WriteAll({"C:\\a.dll"});
    list.Write(1, "C:\\a.dll");
    EXPECT_EQ("", list.Read(1));
    EXPECT_FALSE(lt::RegKeyExists(lt::Key("Plugins")));
}

}  // namespace
