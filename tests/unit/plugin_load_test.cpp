// Loading plugin libraries into slots, the list in the registry, and the two
// inspections of the plugin list page. The libraries are the configurable
// test plugins of tests/plugins (behaviour from HKCU\Software\LumoTest\Plugin\NAME).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plugins/host.h"
#include "plugins/plugin.h"
#include "tests/support/lumo_test.h"

namespace {

std::string ConfigKey(const char* plugin) { return std::string("Software\\LumoTest\\Plugin\\") + plugin; }
// The box text is the library's full path followed directly by this tail, so the check also proves
// that the box names the refused file.
const std::string kTooOld =
    "\nこのプラグインはサポートしていません。このプラグインはロードしません。新しいバージョンを入手するようにしてください。";

TEST(PluginLoad, ChecksOfLoadAndProbe) {
    // The columns loads and probes differ in the first row alone: a slot needs InitPlugin, while a
    // probe does without it. A version below 100 brings up the box, and one above it fails
    // silently. Of the GetInformation result only the low byte counts, so 256 (0x100) is a failure
    // and 0xFF a success.
    struct Row {
        const char* name;
        const char* plugin;  // null: a path that does not exist
        DWORD version, infoResult;
        bool loads, tooOldBox, probes;
    } rows[] = {
        {"no InitPlugin (the list page still shows it)", "noinit", 100, 1, false, false, true},
        {"no GetPluginVersion", "noversion", 100, 1, false, false, false},
        {"no GetInformation", "noinfo", 100, 1, false, false, false},
        {"version 99", "tplugin", 99, 1, false, true, false},
        {"version 0", "tplugin", 0, 1, false, true, false},
        {"version 101", "tplugin", 101, 1, false, false, false},
        {"GetInformation 256 (low byte 0)", "tplugin", 100, 256, false, false, false},
        {"GetInformation 0", "tplugin", 100, 0, false, false, false},
        {"GetInformation 1", "tplugin", 100, 1, true, false, true},
        {"GetInformation 0xFF", "tplugin", 100, 0xFF, true, false, true},
        {"missing file", nullptr, 100, 1, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The row without a file still needs a name for its configuration key, so it borrows
        // tplugin; no library reads the values in that row.
        const char* plugin = r.plugin ? r.plugin : "tplugin";
        std::string path = r.plugin ? lt::PluginPath(r.plugin) : lt::BinPath("no_such_plugin.dll");
        // Both values must be in the registry before Load, because the library takes its answers
        // from there when it is asked.
        lt::RegWriteDword(ConfigKey(plugin), "Version", r.version);
        lt::RegWriteDword(ConfigKey(plugin), "InfoResult", r.infoResult);

        CPlugin slot;
        int loaded = -1;
        // Load runs inside the helper because a message box would otherwise hold the test until
        // someone closed it. The texts of the boxes come back for the checks below.
        std::vector<std::string> boxes = lt::AnswerBoxesWhile([&] { loaded = slot.Load(path.c_str()); });
        EXPECT_EQ(r.loads ? 1 : 0, loaded);
        EXPECT_EQ(r.loads ? TRUE : FALSE, slot.m_bLoaded);
        if (r.tooOldBox) {
            // This has to be an ASSERT, since boxes[0] must not be read when no box came up.
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(path + kTooOld, boxes[0]);
        } else {
            EXPECT_TRUE(boxes.empty()) << boxes.size() << " boxes";
        }
        if (r.loads) {
            EXPECT_EQ(GetModuleHandleA(path.c_str()), slot.Module());
            EXPECT_EQ(100, slot.m_nVersion);
            EXPECT_EQ(1288u, slot.m_info.cbSize);
            EXPECT_STREQ("Test plugin tplugin", slot.m_info.szName);
            EXPECT_NE(nullptr, slot.Entry(PluginPass::BeforeScan));
            EXPECT_NE(nullptr, slot.Entry(PluginPass::MouseClick));
        } else {
            EXPECT_EQ(nullptr, slot.Module());
        }

        PluginInfo info;
        // The record starts out as junk bytes, so a zero in the reserved field can only come from
        // the probe clearing it.
        std::memset(&info, 0x5A, sizeof(info));
        // In the rows that load, the slot still holds the library at this point, so the probe also
        // runs against a module that is already in the process.
        std::vector<std::string> probeBoxes = lt::AnswerBoxesWhile([&] { loaded = ProbePlugin(&info, path.c_str()); });
        EXPECT_EQ(r.probes ? 1 : 0, loaded) << "ProbePlugin";
        EXPECT_TRUE(probeBoxes.empty()) << "ProbePlugin shows nothing";
        if (r.probes) {
            EXPECT_EQ(1288u, info.cbSize);
            EXPECT_EQ(0u, info.reserved) << "the record is zero-filled first";
            EXPECT_EQ(std::string("lumotest.") + plugin, info.szId);
        }

        slot.Unload();
        EXPECT_EQ(FALSE, slot.m_bLoaded);
        // Windows finds the module as long as one reference is held. A null handle therefore shows
        // that Load, the probe and their failure paths each gave back what they took.
        EXPECT_EQ(nullptr, GetModuleHandleA(path.c_str())) << "no reference is left behind";
        // Most rows share the key of tplugin, so it is emptied to keep one row's values out of the
        // next.
        lt::RegDeleteTree(ConfigKey(plugin));
    }
}

TEST(PluginLoad, ProbeAndSettingsShareTheSlotsInstance) {
    std::string path = lt::PluginPath("tplugin");
    CPlugin slot;
    ASSERT_EQ(1, slot.Load(path.c_str()));
    HMODULE held = slot.Module();

    PluginInfo info;
    EXPECT_EQ(1, ProbePlugin(&info, path.c_str()));
    CPluginHost host;
    EXPECT_EQ(1, ShowPluginSettings(path.c_str(), nullptr, &host, PluginHostCallback));
    // Starting at 99 keeps a failed read from passing for the expected 0.
    DWORD v = 99;
    EXPECT_TRUE(lt::RegReadDword(ConfigKey("tplugin"), "ShowSettingDialogSlot", &v));
    EXPECT_EQ(0u, v) << "the settings dialog gets slot 0";
    EXPECT_TRUE(lt::RegReadDword(ConfigKey("tplugin"), "ShowSettingDialogResult", &v));
    EXPECT_EQ(0u, v) << "the callback answers during the dialog";
    // The probe and the settings call each add a reference and drop it again. One release too many
    // would unload the library under the slot, and the handle would be null here.
    EXPECT_EQ(held, GetModuleHandleA(path.c_str())) << "the temporary loads leave the slot's library loaded";

    EXPECT_EQ(0, ShowPluginSettings(lt::PluginPath("keeprate").c_str(), nullptr, &host, PluginHostCallback))
        << "no ShowSettingDialog";
    // The slot still holds the library, so the refusal shows that the version is asked for again
    // at each call and not remembered from the first load.
    lt::RegWriteDword(ConfigKey("tplugin"), "Version", 101);
    EXPECT_EQ(0, ShowPluginSettings(path.c_str(), nullptr, &host, PluginHostCallback)) << "wrong version";
    slot.Unload();
}

// The list in the registry, on the plugin host (no window needed).
TEST(PluginLoad, LoadPluginsFillsTheTenSlotsFromTheList) {
    std::string list = lt::Key("Plugins");
    std::string tplugin = lt::PluginPath("tplugin");
    lt::RegWriteString(list, "FileName1", tplugin);
    lt::RegWriteString(list, "FileName2", "");
    lt::RegWriteString(list, "FileName3", lt::PluginPath("noinit"));
    lt::RegWriteString(list, "FileName4", tplugin);
    lt::RegWriteString(list, "FileName5", std::string(300, 'x'));
    lt::RegWriteString(list, "FileName6", "C:\\" + std::string(252, 'a'));  // 256 bytes with the NUL: too long
    lt::RegWriteDword(list, "FileName7", 1);                                 // not a string
    lt::RegWriteString(list, "FileName10", lt::PluginPath("keeprate"));

    CPluginHost host;
    // The answer is 1 although some entries cannot be loaded; a bad entry leaves its own slot
    // empty and does not stop the later ones.
    EXPECT_EQ(1, host.LoadPlugins());
    // Index 0 stands for FileName1. Slot 3 fails for lack of InitPlugin, 5 and 6 are too long, 7
    // is a number, and 8 and 9 were never written.
    bool expected[PLUGIN_SLOT_COUNT] = {true, false, false, true, false, false, false, false, false, true};
    for (int i = 0; i < PLUGIN_SLOT_COUNT; ++i) {
        const CPlugin& slot = host.Slot(i);
        EXPECT_EQ(expected[i] ? TRUE : FALSE, slot.m_bLoaded) << "slot " << i + 1;
        // The slot number, host and callback are checked for the empty slots too: they belong to
        // the slot and do not depend on a library being loaded.
        EXPECT_EQ(i + 1, slot.m_nSlot) << "slot " << i + 1;
        EXPECT_EQ(static_cast<void*>(&host), slot.m_pHost) << "slot " << i + 1;
        EXPECT_EQ(PluginHostCallback, slot.m_pfnCallback) << "slot " << i + 1;
    }
    EXPECT_EQ(host.Slot(0).Module(), host.Slot(3).Module()) << "one instance in two slots";
    EXPECT_EQ(nullptr, host.Slot(9).Entry(PluginPass::BeforeScan)) << "keeprate has no BeforeScan";
    EXPECT_NE(nullptr, host.Slot(9).Entry(PluginPass::BeforeSetStatus));

    // The settings sheet's reload: everything released before the list is read again.
    lt::RegWriteString(list, "FileName4", "");
    lt::RegWriteString(list, "FileName1", "");
    // Slots 1 and 4 each hold a reference to the same library, so both must be released before its
    // handle can read null.
    host.UnloadPlugins();
    for (int i = 0; i < PLUGIN_SLOT_COUNT; ++i) EXPECT_EQ(FALSE, host.Slot(i).m_bLoaded) << "slot " << i + 1;
    EXPECT_EQ(nullptr, GetModuleHandleA(tplugin.c_str()));
    host.LoadPlugins();
    EXPECT_EQ(FALSE, host.Slot(0).m_bLoaded);
    EXPECT_EQ(FALSE, host.Slot(3).m_bLoaded);
    EXPECT_EQ(nullptr, GetModuleHandleA(tplugin.c_str())) << "a library taken off the list is not loaded";
    EXPECT_EQ(TRUE, host.Slot(9).m_bLoaded);

    // Reloading without unloading first keeps one reference per slot only.
    lt::RegWriteString(list, "FileName1", tplugin);
    host.LoadPlugins();
    // The second call has to release what the first one loaded. Otherwise the count would stand at
    // 2, the single unload would bring it to 1, and the handle would still be found.
    host.LoadPlugins();
    host.UnloadPlugins();
    EXPECT_EQ(nullptr, GetModuleHandleA(tplugin.c_str()));
}

// A list entry that is not an absolute path names a file of the plugins folder
// and is never searched for (the program's folder, the current one, PATH).
TEST(PluginLoad, RelativeListEntriesComeFromThePluginsFolderOnly) {
    char temp[MAX_PATH] = {};
    ASSERT_NE(0u, GetTempPathA(MAX_PATH, temp));
    // GetTempPathA returns the path with a backslash at its end, so the folder name is appended
    // without one.
    const std::string folder = std::string(temp) + "lumo_plugins";
    // The results are not checked because the folders may be left from an earlier run. The
    // asserted copies show that they exist, and FALSE lets those copies overwrite old files.
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\sub").c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(lt::PluginPath("tplugin").c_str(), (folder + "\\inside.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(lt::PluginPath("tplugin").c_str(), (folder + "\\sub\\deeper.dll").c_str(), FALSE));
    const std::string list = lt::Key("Plugins");
    // A leading backslash does not make an entry absolute, so "\inside.dll" is still taken from
    // the plugins folder. The last two rows name libraries that a plain LoadLibrary search could
    // find, which is why they must fail here.
    struct Row {
        const char* entry;
        bool loads;
    } rows[] = {
        {"inside.dll", true},
        {"sub\\deeper.dll", true},
        {"\\inside.dll", true},
        {"tplugin.dll", false},  // beside the test program and in its current folder, not in the plugins folder
        {"keeprate", false},
    };
    int slot = 0;
    // The counter is raised before use, so rows[0] goes into FileName1 and is read back as
    // host.Slot(0).
    for (const Row& row : rows) lt::RegWriteString(list, ("FileName" + std::to_string(++slot)).c_str(), row.entry);
    lt::RegWriteString(list, "FileName6", lt::PluginPath("keeprate"));

    CPluginHost host;
    // The folder must be set before LoadPlugins, which resolves the relative entries.
    host.SetPluginFolder(folder);
    host.LoadPlugins();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[i].loads ? TRUE : FALSE, host.Slot(i).m_bLoaded) << rows[i].entry;
    EXPECT_EQ(TRUE, host.Slot(5).m_bLoaded) << "an absolute path is taken as it is";
    host.UnloadPlugins();

    // With no folder set, even the entries whose files exist stay unloaded; there is no fallback
    // to the current folder.
    CPluginHost noFolder;
    noFolder.LoadPlugins();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(FALSE, noFolder.Slot(i).m_bLoaded) << rows[i].entry << " without a folder";
    noFolder.UnloadPlugins();
}

TEST(PluginLoad, MissingListKeyIsCreatedAndLeavesSlotsEmpty) {
    CPluginHost host;
    host.LoadPlugins();
    EXPECT_TRUE(lt::RegKeyExists(lt::Key("Plugins")));
    for (int i = 0; i < PLUGIN_SLOT_COUNT; ++i) EXPECT_EQ(FALSE, host.Slot(i).m_bLoaded) << "slot " << i + 1;
}

}  // namespace
