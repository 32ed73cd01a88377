// The program-wide values as users' registries hold them: a renamed value, a
// changed type or default silently loses or changes a stored setting.
#include <gtest/gtest.h>

#include <string>

#include "engine/settings_schema.h"
#include "tests/support/lumo_test.h"

namespace {

struct Stored {
    const char* key;
    const char* name;
    settings::Type type;
    DWORD def;
};

constexpr settings::Type D = settings::Type::Dword, T = settings::Type::Text;

// In the order of settings::kAll. A missing AutoLayerDialogFirst reads as 1
// here; a dialog box never recorded reads it as 0 (WindowSetting.NewDialog*).
const Stored kStored[] = {
    {"Setting", "IsRunning", D, 0},
    {"Setting", "LatistSettingVer", D, 0},
    {"Setting", "BuildID", D, 0},
    {"Setting", "Version", D, 0},
    {"Setting", "Message", D, 0},
    {"Setting", "FileName", T, 0},
    {"Setting", "AutoLayerDialogFirst", D, 1},
    {"Setting", "AutoDisLayerEnd", D, 0},
    {"Setting", "ShowNotification", D, 1},
    {"Setting", "HideDisabledMenuItem", D, 1},
    {"Setting", "DefaultLayeredRate", D, 70},
    {"Setting", "AutoUpdateCheckEx", D, 1},
    {"Setting", "LastNotification", D, 10000},
    {"Setting", "UpdateUrl", T, 0},
    {"Mouse", "UseMouse", D, 1},
    {"Mouse", "UseMouseDefault", D, 1},
    {"Mouse", "UseMouseAlt", D, 0},
    {"Mouse", "UseMouseCtrl", D, 1},
    {"Mouse", "UseMouseShift", D, 1},
    {"Plugins", "SettingVersion", D, 0},
};

TEST(SettingsSchema, EveryValueKeepsItsKeyNameTypeAndDefault) {
    ASSERT_EQ(sizeof(kStored) / sizeof(kStored[0]), settings::kAllCount);
    for (std::size_t i = 0; i < settings::kAllCount; ++i) {
        const settings::Entry& e = *settings::kAll[i];
        const Stored& s = kStored[i];
        SCOPED_TRACE(std::string(s.key) + "\\" + s.name);
        EXPECT_EQ(lt::Key(s.key), settings::KeyPath(e.key));
        EXPECT_STREQ(s.name, e.name);
        EXPECT_EQ(s.type, e.type);
        EXPECT_EQ(s.def, e.def);
    }
    EXPECT_EQ(1u, settings::kLatistSettingVerValue);
    EXPECT_EQ(100u, settings::kPluginListVersionValue);
}

// The reader the whole table shares: the default only where the value cannot
// be taken, never where a stored 0 says otherwise.
TEST(SettingsSchema, ReadGivesTheDefaultOnlyForAMissingKeyOrValue) {
    const settings::Entry& rate = settings::kDefaultLayeredRate;
    EXPECT_EQ(70u, settings::Read(rate)) << "no Setting key";
    EXPECT_FALSE(lt::RegKeyExists(lt::Key("Setting"))) << "reading creates nothing";

    lt::RegWriteDword(lt::Key("Setting"), "AutoUpdateCheckEx", 0);
    EXPECT_EQ(70u, settings::Read(rate)) << "key without the value";
    EXPECT_EQ(0u, settings::Read(settings::kAutoUpdateCheckEx)) << "a stored 0 is kept";
}

// The text reader at a bound of 4 bytes: an empty text is a value, not the
// fallback; what is stored must fit the bound and a zero, and reads up to its
// first zero.
TEST(SettingsSchema, ReadTextTakesABoundedStringElseTheFallback) {
    struct {
        const char* name;
        DWORD type;
        std::string data;  // stored as given, no zero added
        const char* expected;
    } cases[] = {
        {"at the bound", REG_SZ, std::string("abcd", 5), "abcd"},
        {"at the bound, without its zero", REG_SZ, "abcd", "abcd"},
        {"over the bound", REG_SZ, std::string("abcde", 6), "fallback"},
        {"over the bound, without its zero", REG_SZ, "abcde", "fallback"},
        {"empty", REG_SZ, std::string(1, '\0'), ""},
        {"up to the first zero", REG_SZ, std::string("ab\0c", 5), "ab"},
        {"more bytes after the first zero", REG_SZ, std::string("ab\0cd", 6), "fallback"},
        {"expandable string", REG_EXPAND_SZ, std::string("ab", 3), "fallback"},
        {"number", REG_DWORD, std::string("ab\0\0", 4), "fallback"},
    };
    const std::string setting = lt::Key("Setting");
    for (auto& c : cases) {
        lt::RegWriteRaw(setting, "UpdateUrl", c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
        fw::RegKey key = settings::OpenKey(settings::Key::Setting);
        EXPECT_EQ(c.expected, settings::ReadText(key.get(), settings::kUpdateUrl, 4, "fallback")) << c.name;
    }
    lt::RegWriteString(setting, "DefaultLayeredRate", "ab");
    fw::RegKey key = settings::OpenKey(settings::Key::Setting);
    EXPECT_EQ("fallback", settings::ReadText(key.get(), settings::kDefaultLayeredRate, 4, "fallback")) << "a Dword entry";
    lt::RegDeleteValue(setting, "UpdateUrl");
    EXPECT_EQ("fallback", settings::ReadText(key.get(), settings::kUpdateUrl, 4, "fallback")) << "no value";
    EXPECT_EQ("fallback", settings::ReadText(nullptr, settings::kUpdateUrl, 4, "fallback")) << "no key";
}

}  // namespace
