// The family of a window class: input = the class name.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/class_family.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string cls(reinterpret_cast<const char*>(data), size);
    cls = cls.substr(0, cls.find('\0'));

    const ClassFamily family = FamilyOf(cls.c_str());
    const ClassFamily again = FamilyOf(cls.c_str());
    FUZZ_CHECK(family.listed == again.listed && std::strcmp(family.name, again.name) == 0);
    if (!family.listed) {
        FUZZ_CHECK(family.name[0] == '\0');
        return 0;
    }
    FUZZ_CHECK(!cls.empty() && cls.size() <= kMaxFamilyClassChars);

    // The class name with one run of it left out: a prefix and a suffix of it.
    const std::string name = family.name;
    FUZZ_CHECK(!name.empty() && name.size() <= cls.size());
    const size_t dropped = cls.size() - name.size();
    bool split = false;
    for (size_t k = 0; k <= name.size() && !split && (k == 0 || cls[k - 1] == name[k - 1]); ++k)
        split = cls.compare(k + dropped, std::string::npos, name, k, std::string::npos) == 0;
    FUZZ_CHECK(split);
    return 0;
}
