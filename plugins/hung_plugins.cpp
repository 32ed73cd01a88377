#include "plugins/hung_plugins.h"

#include <windows.h>

#include "framework/file_identity.h"
#include "framework/registry.h"
#include "hook/lumo_contract.h"

namespace {

const char kStoppedKey[] = LUMO_PLUGINS_KEY "\\Stopped";
enum : DWORD { kUntold = 1, kTold = 2 };

// Every recorded path with its state; a value of another type counts as untold.
struct Recorded {
    std::string path;
    DWORD state;
};

std::vector<Recorded> ReadAll(HKEY key) {
    std::vector<Recorded> all;
    if (!key) return all;
    for (DWORD i = 0;; ++i) {
        char name[1024];
        DWORD nameSize = sizeof(name), type = REG_NONE, value = 0, size = sizeof(value);
        const LONG r = RegEnumValueA(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        if (r == ERROR_NO_MORE_ITEMS) break;
        if (r != ERROR_SUCCESS && r != ERROR_MORE_DATA) break;
        if (r == ERROR_MORE_DATA && nameSize >= sizeof(name) - 1) continue;  // no path of ours is that long
        all.push_back(Recorded{std::string(name, nameSize), type == REG_DWORD && value == kTold ? kTold : kUntold});
    }
    return all;
}

bool SameLibrary(const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0 || fw::IdentityOfFile(a).SameFileAs(fw::IdentityOfFile(b));
}

}  // namespace

void RecordHungPlugin(const char* path, bool told) {
    if (!path || !*path) return;
    fw::RegKey key = fw::CreateUserKey(kStoppedKey);
    if (key) fw::WriteRegDword(key.get(), path, told ? kTold : kUntold);
}

bool IsHungPlugin(const std::string& path) {
    const fw::RegKey key = fw::OpenUserKey(kStoppedKey);
    for (const Recorded& r : ReadAll(key.get()))
        if (SameLibrary(r.path, path)) return true;
    return false;
}

std::vector<std::string> TakeUntoldHungPlugins() {
    std::vector<std::string> untold;
    const fw::RegKey key = fw::OpenUserKey(kStoppedKey);
    for (const Recorded& r : ReadAll(key.get())) {
        if (r.state != kUntold) continue;
        untold.push_back(r.path);
        fw::WriteRegDword(key.get(), r.path.c_str(), kTold);
    }
    return untold;
}

void ForgetHungPlugin(const std::string& path) {
    const fw::RegKey key = fw::OpenUserKey(kStoppedKey);
    for (const Recorded& r : ReadAll(key.get()))
        if (SameLibrary(r.path, path)) RegDeleteValueA(key.get(), r.path.c_str());
}

std::string HungPluginsLeftOutText(const std::vector<std::string>& paths) {
    std::string text = "前回、次のプラグインが応答しなくなったため、読み込みませんでした。\n";
    for (const std::string& path : paths) text += "\n" + path;
    text += "\n\n［設定］の［プラグイン］で、使うように戻せます。";
    return text;
}
