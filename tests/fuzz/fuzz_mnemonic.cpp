// What a typed character chooses in a menu: input = typed byte, highlighted
// index byte, code-page byte, then the item texts separated by '\n' (a text
// "-" stands for an item that is not one of ours).
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "menus/menu_text.h"

namespace {
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const char typed = static_cast<char>(data[0]);
    const size_t highlighted = data[1];
    const LeadBytes lead = data[2] & 1 ? Cp932LeadBytes() : LeadBytes();
    std::vector<std::string> texts;
    std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
    size_t start = 0;
    for (;;) {
        const size_t nl = rest.find('\n', start);
        texts.push_back(rest.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    std::vector<MenuCharItem> items;
    for (size_t i = 0; i < texts.size(); ++i)
        items.push_back(MenuCharItem{texts[i] == "-" ? nullptr : texts[i].c_str(), i == highlighted});

    const MenuCharPick pick = PickMenuChar(typed, items, lead);
    if (pick.index < 0) {
        for (const MenuCharItem& item : items) {
            const char m = MnemonicOf(item.text, lead);
            FUZZ_CHECK(!m || Upper(m) != Upper(typed));
        }
        return 0;
    }
    FUZZ_CHECK(static_cast<size_t>(pick.index) < items.size());
    const char m = MnemonicOf(items[pick.index].text, lead);
    FUZZ_CHECK(m && Upper(m) == Upper(typed));
    size_t matches = 0;
    for (const MenuCharItem& item : items) {
        const char other = MnemonicOf(item.text, lead);
        if (other && Upper(other) == Upper(typed)) ++matches;
    }
    FUZZ_CHECK(pick.execute == (matches == 1));
    return 0;
}
