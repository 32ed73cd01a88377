#include "engine/window_setting.h"

#include <cstring>

#include "app/settings.h"
#include "engine/window_identity.h"
#include "framework/app.h"
#include "framework/raii.h"
#include "framework/registry.h"
#include "res/resource.h"

namespace {

struct Category {
    const char* key;
    bool byTitle;  // dialogs, framework windows and forms share generic class names
    bool dialog;
};

Category CategoryOf(const char* cls) {
    if (std::strcmp(cls, "#32770") == 0) return {"DialogList", true, true};
    if (std::strcmp(cls, "Special") == 0) return {"Special", true, false};
    if (std::strncmp(cls, "Afx:", 4) == 0) return {"AfxWindowList", true, false};
    if (std::strcmp(cls, "ThunderRT5Form") == 0 || std::strcmp(cls, "ThunderRT6FormDC") == 0)
        return {"VBWindowList", true, false};
    return {"WindowList", false, false};
}

// Root + category + name part. Built on the stack: Load runs for every
// candidate window at every scan tick.
class RecordPath {
public:
    RecordPath(const char* category, const char* name) {
        const size_t rootLen = sizeof(LUMO_ROOT_KEY) - 1;
        const size_t catLen = std::strlen(category), nameLen = std::strlen(name);
        const size_t total = rootLen + 1 + catLen + (nameLen ? 1 + nameLen : 0);
        char* p = m_buf;
        if (total >= sizeof(m_buf)) {
            m_long.resize(total);
            p = &m_long[0];
        }
        std::memcpy(p, LUMO_ROOT_KEY, rootLen);
        p += rootLen;
        *p++ = '\\';
        std::memcpy(p, category, catLen);
        p += catLen;
        if (nameLen) {  // an empty name is the category key itself
            *p++ = '\\';
            std::memcpy(p, name, nameLen);
            p += nameLen;
        }
        *p = '\0';
    }
    const char* c_str() const { return m_long.empty() ? m_buf : m_long.c_str(); }

private:
    char m_buf[512];
    std::string m_long;
};

// The record's key, created when missing; WindowList\<class> when the
// category key cannot be created. Null when neither can.
fw::RegKey CreateRecordKey(const NameString& cls, const NameString& title) {
    Category cat = CategoryOf(cls.c_str());
    fw::RegKey key = fw::CreateUserKey(RecordPath(cat.key, cat.byTitle ? title.c_str() : cls.c_str()).c_str());
    if (!key) key = fw::CreateUserKey(RecordPath("WindowList", cls.c_str()).c_str());
    return key;
}

int ReadNumber(HKEY key, const char* name) { return static_cast<int>(ReadRegDword(key, name, 0)); }

const char* OrEmpty(const char* s) { return s ? s : ""; }

}  // namespace

CWindowSetting::CWindowSetting() { ResetNumbers(); }

void CWindowSetting::ResetNumbers() {
    ColorKey = 0;
    IsUseColorKey = 0;
    UniqueLayeredRate = 80;
    IsUseUniqueTransparentRate = 0;
    AutoLayeredMode = 0;
    SettingVersion = 1;
    DisableBeforeShow = 0;
    HideMenuItem = 0;
    DisableMenu = 0;
    DisableSetting = 0;
    AvalableTitlebar = 1;
    IsLastLayered = 0;
}

std::string CWindowSetting::KeyPathFor(const char* className, const char* title) {
    Category cat = CategoryOf(OrEmpty(className));
    return RecordPath(cat.key, cat.byTitle ? OrEmpty(title) : OrEmpty(className)).c_str();
}

int CWindowSetting::Load(const char* className, const char* title) {
    ClassName = OrEmpty(className);
    Title = OrEmpty(title);
    Category cat = CategoryOf(ClassName.c_str());
    RecordPath path(cat.key, cat.byTitle ? Title.c_str() : ClassName.c_str());

    fw::RegKey key = fw::OpenUserKey(path.c_str());
    if (!key) {
        ResetNumbers();
        if (cat.dialog) {
            // A dialog box never recorded starts as AutoLayerDialogFirst says.
            fw::RegKey setting = fw::OpenUserKey(LUMO_ROOT_KEY "\\Setting");
            IsLastLayered = ReadNumber(setting.get(), "AutoLayerDialogFirst");
        }
        return 1;
    }
    HKEY k = key.get();
    IsUseColorKey = ReadNumber(k, "IsUseColorKey");
    AvalableTitlebar = ReadNumber(k, "AvalableTitlebar");
    IsLastLayered = ReadNumber(k, "IsLastLayered");
    DisableBeforeShow = ReadNumber(k, "DisableBeforeShow");
    DisableSetting = ReadNumber(k, "DisableSetting");
    HideMenuItem = ReadNumber(k, "HideMenuItem");
    DisableMenu = ReadNumber(k, "DisableMenu");
    IsUseUniqueTransparentRate = ReadNumber(k, "IsUseUniqueTransparentRate");
    UniqueLayeredRate = ReadNumber(k, "UniqueLayeredRate");
    ColorKey = ReadRegDword(k, "ColorKey", 0);
    AutoLayeredMode = ReadNumber(k, "AutoLayeredMode");
    if (static_cast<DWORD>(AutoLayeredMode) > 2) AutoLayeredMode = 0;
    SettingVersion = ReadNumber(k, "SettingVersion");
    return 1;
}

int CWindowSetting::Save() {
    if (static_cast<DWORD>(AutoLayeredMode) > 2) AutoLayeredMode = 0;
    fw::RegKey key = CreateRecordKey(ClassName, Title);
    HKEY k = key.get();
    fw::WriteRegDword(k, "IsUseColorKey", IsUseColorKey);
    fw::WriteRegDword(k, "AvalableTitlebar", AvalableTitlebar);
    fw::WriteRegDword(k, "IsLastLayered", IsLastLayered);
    fw::WriteRegDword(k, "DisableBeforeShow", DisableBeforeShow);
    fw::WriteRegDword(k, "DisableSetting", DisableSetting);
    fw::WriteRegDword(k, "HideMenuItem", HideMenuItem);
    fw::WriteRegDword(k, "DisableMenu", DisableMenu);
    fw::WriteRegDword(k, "IsUseUniqueTransparentRate", IsUseUniqueTransparentRate);
    fw::WriteRegDword(k, "UniqueLayeredRate", UniqueLayeredRate);
    fw::WriteRegDword(k, "ColorKey", ColorKey);
    fw::WriteRegDword(k, "AutoLayeredMode", AutoLayeredMode);
    fw::WriteRegDword(k, "SettingVersion", 1);
    return 1;
}

int CWindowSetting::SaveLastLayered() {
    fw::RegKey key = CreateRecordKey(ClassName, Title);
    fw::WriteRegDword(key.get(), "IsLastLayered", IsLastLayered);
    return 1;
}

int CWindowSetting::SaveDword(const char* name, DWORD value) {
    fw::RegKey key = CreateRecordKey(ClassName, Title);
    fw::WriteRegDword(key.get(), name, value);
    return 1;
}

int CWindowSetting::SaveString(const char* name, const char* text) {
    fw::RegKey key = CreateRecordKey(ClassName, Title);
    fw::WriteRegString(key.get(), name, OrEmpty(text));
    return 1;
}

void CWindowSetting::QueryValue(const char* name) {
    fw::RegKey key = CreateRecordKey(ClassName, Title);
    ReadRegDword(key.get(), name, 0);
}

CWindowSetting LoadWindowSetting(HWND hwnd) {
    WindowIdentity id(hwnd);
    CWindowSetting setting;
    setting.Load(id.Class(), id.Title());
    return setting;
}

CWindowSetting LoadSpecialWindowSetting(int kind) {
    char name[256] = {};
    LoadStringA(fw::GetInstance(), IDS_SPECIAL_FIRST + kind, name, sizeof(name));
    CWindowSetting setting;
    setting.Load("Special", name);
    return setting;
}
