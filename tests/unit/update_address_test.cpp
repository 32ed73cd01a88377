// Which address the update check asks: Setting\UpdateUrl or the built-in one.
#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>
#include <string>

#include "framework/registry.h"
#include "net/update_address.h"
#include "tests/support/lumo_test.h"

namespace {

const char kBuiltIn[] = "https://torvane.example/lumo/update.cgi?ver=";

TEST(UpdateAddress, UpdateUrlOnlyWhenUsable) {
    // The limit leaves out the terminating zero: exactly INTERNET_MAX_URL_LENGTH characters are
    // accepted, one more gives the built-in address.
    const std::string longest(INTERNET_MAX_URL_LENGTH, 'u');
    const std::string tooLong = longest + "u";
    // A value is used only if it is REG_SZ and holds at least one character before its first NUL.
    // The row that starts with a NUL therefore counts as empty, although a whole address follows
    // it.
    struct {
        const char* name;
        DWORD type;
        std::string data;  // stored as given, no zero added
        std::string expected;
    } cases[] = {
        {"a mirror", REG_SZ, std::string("http://127.0.0.1:8080/u?ver=", 29), "http://127.0.0.1:8080/u?ver="},
        {"the longest URL", REG_SZ, longest + '\0', longest},
        {"stored without its zero", REG_SZ, "http://m/?ver=", "http://m/?ver="},
        {"too long", REG_SZ, tooLong + '\0', kBuiltIn},
        {"too long, without its zero", REG_SZ, tooLong, kBuiltIn},
        {"empty", REG_SZ, std::string(1, '\0'), kBuiltIn},
        {"empty up to a NUL", REG_SZ, std::string("\0http://m/?ver=", 16), kBuiltIn},
        {"expandable string", REG_EXPAND_SZ, std::string("http://m/?ver=", 15), kBuiltIn},
        {"number", REG_DWORD, std::string("\x01\0\0\0", 4), kBuiltIn},
        {"binary", REG_BINARY, "http://m/?ver=", kBuiltIn},
    };
    const std::string setting = lt::Key("Setting");
    for (auto& c : cases) {
        lt::RegWriteRaw(setting, "UpdateUrl", c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
        fw::RegKey key = fw::OpenUserKey(setting.c_str());
        ASSERT_TRUE(key) << c.name;
        EXPECT_EQ(c.expected, net::UpdateAddress(key.get())) << c.name;
    }
    // The last row left a binary value behind; deleting it tests an existing key without the
    // value, which is a different case from the null key below.
    fw::RegKey key = fw::OpenUserKey(setting.c_str());
    RegDeleteValueA(key.get(), "UpdateUrl");
    EXPECT_EQ(kBuiltIn, net::UpdateAddress(key.get())) << "no value";
    // A null key is a permitted argument and gives the built-in address.
    EXPECT_EQ(kBuiltIn, net::UpdateAddress(nullptr)) << "no key";
}

}  // namespace
