#include "app/derived_path.h"

#include <cstring>

std::string DeriveFromProgramPath(const std::string& programPath, const char* replacement, const LeadBytes& lead) {
    static const char kName[] = "lumo.exe";
    const size_t nameLen = sizeof(kName) - 1;
    if (!replacement) replacement = "";
    std::string lower = programPath;
    for (size_t i = 0; i < lower.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(lower[i]);
        if (lead(c) && i + 1 < lower.size()) ++i;  // its trail byte may look like a capital
        else if (c >= 'A' && c <= 'Z') lower[i] = static_cast<char>(c - 'A' + 'a');
    }
    std::string out;
    out.reserve(lower.size());
    for (size_t i = 0; i < lower.size();) {
        if (lower.compare(i, nameLen, kName) == 0) {
            out += replacement;
            i += nameLen;
            continue;
        }
        size_t len = lead(static_cast<unsigned char>(lower[i])) && i + 1 < lower.size() ? 2 : 1;
        out.append(lower, i, len);
        i += len;
    }
    return out;
}
