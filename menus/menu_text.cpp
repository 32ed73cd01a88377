/*
 * Cuts and escapes menu texts and finds which item a typed character chooses. The functions keep
 * no state; those that walk a text take the lead-byte test as an argument and step over
 * double-byte characters whole, so a second byte is not mistaken for '&'.
 */
#include "menus/menu_text.h"

namespace {

// ASCII only, so the result does not depend on the locale.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string CutMenuTitle(const std::string& title, const LeadBytes& lead) {
    if (title.size() <= MENU_TITLE_MAX_BYTES) return title;
    const size_t limit = MENU_TITLE_MAX_BYTES - 1;
    size_t keep = 0;
    while (keep < limit) {
        size_t step = lead(static_cast<unsigned char>(title[keep])) ? 2 : 1;
        // Thirty two-byte characters stop at 48 bytes, as the next would reach 50; with the dots
        // that makes 51.
        if (keep + step > limit) break;
        keep += step;
    }
    return title.substr(0, keep) + "...";
}

std::string EscapeMenuText(const std::string& text, const LeadBytes& lead) {
    std::string out;
    out.reserve(text.size() + 4);
    for (size_t i = 0; i < text.size(); ++i) {
        // A lead byte at the very end has no partner and is copied as a single byte.
        if (lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            out.append(text, i, 2);
            ++i;
            continue;
        }
        if (text[i] == '&') out += '&';
        out += text[i];
    }
    return out;
}

char MnemonicOf(const char* text, const LeadBytes& lead) {
    if (!text) return 0;
    for (const char* p = text; *p; ++p) {
        if (lead(static_cast<unsigned char>(*p))) {
            if (!p[1]) return 0;
            ++p;
        } else if (*p == '&') {
            if (p[1] != '&') return p[1];  // also 0 at the end
            ++p;                           // "&&" shows one '&'
        }
    }
    return 0;
}

MenuCharPick PickMenuChar(char typed, const std::vector<MenuCharItem>& items, const LeadBytes& lead) {
    int current = -1;
    std::vector<int> matches;
    for (size_t i = 0; i < items.size(); ++i) {
        const char mnemonic = MnemonicOf(items[i].text, lead);
        if (mnemonic && AsciiUpper(mnemonic) == AsciiUpper(typed)) matches.push_back(static_cast<int>(i));
        if (items[i].highlighted) current = static_cast<int>(i);
    }
    if (matches.empty()) return {-1, false};
    if (matches.size() == 1) return {matches[0], true};
    // With matches 1, 4 and 6, a highlight on 4 gives 6, and on 6 wraps to 1.
    for (int pos : matches)
        if (pos > current) return {pos, false};
    return {matches[0], false};
}
