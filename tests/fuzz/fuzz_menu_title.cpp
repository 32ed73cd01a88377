// The tray menu's title cut and escape: input = one window title (first byte:
// 0 plain single-byte text, else code page 932).
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "menus/menu_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const LeadBytes lead = data[0] ? Cp932LeadBytes() : LeadBytes();
    // A window title: at most 255 bytes, no zero inside.
    std::string title(reinterpret_cast<const char*>(data + 1), size - 1);
    title = title.substr(0, title.find('\0'));

    const std::string cut = CutMenuTitle(title, lead);
    if (title.size() <= MENU_TITLE_MAX_BYTES) {
        FUZZ_CHECK(cut == title);
    } else {
        FUZZ_CHECK(cut.size() >= 3 && cut.compare(cut.size() - 3, 3, "...") == 0);
        const size_t kept = cut.size() - 3;
        FUZZ_CHECK(kept <= MENU_TITLE_MAX_BYTES - 1 && kept + 1 >= MENU_TITLE_MAX_BYTES - 1);
        FUZZ_CHECK(title.compare(0, kept, cut, 0, kept) == 0);
        // Whole characters only: the kept part ends on a character boundary.
        size_t i = 0;
        while (i < kept) i += lead(static_cast<unsigned char>(title[i])) ? 2 : 1;
        FUZZ_CHECK(i == kept);
    }

    const std::string shown = EscapeMenuText(cut, lead);
    FUZZ_CHECK(MnemonicOf(shown.c_str(), lead) == 0);
    FUZZ_CHECK(shown.size() >= cut.size());
    return 0;
}
