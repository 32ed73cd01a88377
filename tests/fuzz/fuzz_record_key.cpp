// The record key path from a class name, a title and a program: input = class
// name, a zero byte, the title, a zero byte, the program's file name.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/class_family.h"
#include "engine/record_key.h"
#include "framework/lead_bytes.h"
#include "framework/narrow_file_name.h"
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
    std::string rest = zero == std::string::npos ? std::string() : input.substr(zero + 1);
    const size_t zero2 = rest.find('\0');
    const std::string title = rest.substr(0, zero2);
    std::string program = zero2 == std::string::npos ? std::string() : rest.substr(zero2 + 1);
    program = program.substr(0, program.find('\0'));
    const LeadBytes lead = Cp932LeadBytes();

    const ClassFamily family = FamilyOf(cls.c_str());
    const bool byProgram = family.listed && !program.empty() && program.size() <= kMaxNarrowFileNameBytes;
    RecordCategory cat = CategoryOf(cls.c_str());
    FUZZ_CHECK(!cat.dialog || cat.byTitle);
    FUZZ_CHECK(!(family.listed && (cat.dialog || cat.byTitle)));  // no family takes a category's class
    const RecordKeys keys(cls.c_str(), title.c_str(), program.c_str(), lead);
    const std::string path = keys.Own();
    FUZZ_CHECK(path == RecordKeyPath(cls.c_str(), title.c_str(), program.c_str(), lead));
    if (family.listed && !byProgram) {
        // The program is unknown: no key of its own, whatever the title; only the older class record.
        FUZZ_CHECK(path.empty());
        FUZZ_CHECK(keys.Inherited() &&
                   std::strcmp(keys.Inherited(), RecordPath(LUMO_WINDOW_LIST, cls.c_str(), lead).c_str()) == 0);
        return 0;
    }
    FUZZ_CHECK(!path.empty());
    FUZZ_CHECK(Fits(Count(path, lead)));
    if (keys.Inherited()) {
        FUZZ_CHECK(byProgram || cat.inheritsClassRecord);
        FUZZ_CHECK(std::strcmp(keys.Inherited(), RecordPath(LUMO_WINDOW_LIST, cls.c_str(), lead).c_str()) == 0);
        FUZZ_CHECK(path != keys.Inherited());
    } else {
        FUZZ_CHECK(!byProgram && !cat.inheritsClassRecord);
    }
    if (byProgram) {
        // Nothing of the per-run part, whatever the title.
        FUZZ_CHECK(path == RecordKeyPath(cls.c_str(), "other", program.c_str(), lead));
        cat = {LUMO_PROGRAM_LIST, false, false, true};
    }

    const std::string name = byProgram ? std::string(family.name) + "\\" + program : cat.byTitle ? title : cls;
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

    if (byProgram) {
        std::string otherProgram = program;
        otherProgram.back() = otherProgram.back() == 'x' ? 'y' : 'x';
        FUZZ_CHECK(RecordKeyPath(cls.c_str(), title.c_str(), otherProgram.c_str(), lead) != path);
        return 0;
    }
    // Another long name of the category that differs in its last byte only.
    std::string other = name;
    other.back() = other.back() == 'x' ? 'y' : 'x';
    const std::string otherPath =
        cat.byTitle ? RecordKeyPath(cls.c_str(), other.c_str(), "", lead) : RecordKeyPath(other.c_str(), "", "", lead);
    if (std::strcmp(CategoryOf(cat.byTitle ? cls.c_str() : other.c_str()).key, cat.key) == 0)
        FUZZ_CHECK(otherPath != path);
    return 0;
}
