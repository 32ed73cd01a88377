#include "engine/record_key.h"

#include <cstring>

#include "hook/lumo_contract.h"

RecordCategory CategoryOf(const char* cls) {
    if (!cls) cls = "";
    if (std::strcmp(cls, "#32770") == 0) return {LUMO_DIALOG_LIST, true, true};
    if (std::strcmp(cls, "Special") == 0) return {LUMO_SPECIAL_LIST, true, false};
    if (std::strncmp(cls, "Afx:", 4) == 0) return {LUMO_AFX_WINDOW_LIST, true, false};
    if (std::strcmp(cls, "ThunderRT5Form") == 0 || std::strcmp(cls, "ThunderRT6FormDC") == 0)
        return {LUMO_VB_WINDOW_LIST, true, false};
    return {LUMO_WINDOW_LIST, false, false};
}

RecordPath::RecordPath(const char* category, const char* name) {
    if (!category) category = "";
    if (!name) name = "";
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
    if (nameLen) {
        *p++ = '\\';
        std::memcpy(p, name, nameLen);
        p += nameLen;
    }
    *p = '\0';
}

std::string RecordKeyPath(const char* cls, const char* title) {
    if (!cls) cls = "";
    if (!title) title = "";
    const RecordCategory cat = CategoryOf(cls);
    return RecordPath(cat.key, cat.byTitle ? title : cls).c_str();
}
