// The record key path from a class name and a title: input = class name, a
// zero byte, the title.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/record_key.h"
#include "hook/lumo_contract.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t zero = input.find('\0');
    const std::string cls = input.substr(0, zero);
    std::string title = zero == std::string::npos ? std::string() : input.substr(zero + 1);
    title = title.substr(0, title.find('\0'));

    const RecordCategory cat = CategoryOf(cls.c_str());
    const std::string path = RecordKeyPath(cls.c_str(), title.c_str());
    const std::string& name = cat.byTitle ? title : cls;
    std::string expected = std::string(LUMO_ROOT_KEY) + "\\" + cat.key;
    if (!name.empty()) expected += "\\" + name;
    FUZZ_CHECK(path == expected);
    FUZZ_CHECK(!cat.dialog || cat.byTitle);
    return 0;
}
