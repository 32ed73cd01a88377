// The record key path from a class name and a title: input = class name, a
// zero byte, the title.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/record_key.h"
#include "framework/lead_bytes.h"
#include "hook/lumo_contract.h"
#include "fuzz_check.h"

namespace {

// The path as the registry counts it, walked here on its own terms.
struct Counted {
    size_t chars = 0, levels = 1, longestKey = 0;
};
Counted Count(const std::string& path, const LeadBytes& lead) {
    Counted c;
    size_t key = 0;
    for (size_t i = 0; i < path.size(); ++i, ++c.chars) {
        if (lead(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i;
            ++key;
        } else if (path[i] == '\\') {
            ++c.levels;
            key = 0;
            continue;
        } else {
            ++key;
        }
        if (key > c.longestKey) c.longestKey = key;
    }
    return c;
}
bool Fits(const Counted& c) {
    return c.chars <= kMaxRecordPathChars && c.levels <= kMaxRecordPathLevels && c.longestKey <= kMaxKeyNameChars;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t zero = input.find('\0');
    const std::string cls = input.substr(0, zero);
    std::string title = zero == std::string::npos ? std::string() : input.substr(zero + 1);
    title = title.substr(0, title.find('\0'));
    const LeadBytes lead = Cp932LeadBytes();

    const RecordCategory cat = CategoryOf(cls.c_str());
    FUZZ_CHECK(!cat.dialog || cat.byTitle);
    const std::string path = RecordKeyPath(cls.c_str(), title.c_str(), lead);
    FUZZ_CHECK(path == RecordKeyPath(cls.c_str(), title.c_str(), lead));
    FUZZ_CHECK(Fits(Count(path, lead)));

    const std::string& name = cat.byTitle ? title : cls;
    std::string own = std::string(LUMO_ROOT_KEY) + "\\" + cat.key;
    if (!name.empty()) own += "\\" + name;
    if (Fits(Count(own, lead))) {
        FUZZ_CHECK(path == own);  // the key it always had
        return 0;
    }
    // One key below LongNames\<category>, ending in '~' and 16 hex digits.
    const std::string parent = std::string(LUMO_ROOT_KEY) + "\\" LUMO_LONG_NAMES "\\" + cat.key + "\\";
    FUZZ_CHECK(path.compare(0, parent.size(), parent) == 0);
    FUZZ_CHECK(Count(path, lead).levels == Count(parent, lead).levels);
    FUZZ_CHECK(path.size() >= parent.size() + 17 && path[path.size() - 17] == '~');
    FUZZ_CHECK(path.find_first_not_of("0123456789abcdef", path.size() - 16) == std::string::npos);

    // Another long name of the category that differs in its last byte only.
    std::string other = name;
    other.back() = other.back() == 'x' ? 'y' : 'x';
    const std::string otherPath =
        cat.byTitle ? RecordKeyPath(cls.c_str(), other.c_str(), lead) : RecordKeyPath(other.c_str(), "", lead);
    if (std::strcmp(CategoryOf(cat.byTitle ? cls.c_str() : other.c_str()).key, cat.key) == 0)
        FUZZ_CHECK(otherPath != path);
    return 0;
}
