#include "engine/record_key.h"

#include <cstring>

#include "engine/class_family.h"
#include "framework/narrow_file_name.h"
#include "hook/lumo_contract.h"

namespace {

// A path counted as the registry counts it once converted: characters, levels
// and the longest key name. A trail byte that equals '\' separates nothing.
struct PathMeasure {
    explicit PathMeasure(const LeadBytes& leadBytes) : lead(leadBytes) {}
    void Add(const char* s) {
        for (; *s; ++s) {
            // A lead byte just before the terminator counts as a single character, so the extra
            // step below cannot run past the end.
            const bool pair = lead(static_cast<unsigned char>(*s)) && s[1];
            if (!pair && *s == '\\') {
                ++levels;
                keyChars = 0;
            } else if (++keyChars > longestKey) {
                longestKey = keyChars;
            }
            ++chars;
            if (pair) ++s;
        }
    }
    bool Fits() const {
        return chars <= kMaxRecordPathChars && levels <= kMaxRecordPathLevels && longestKey <= kMaxKeyNameChars;
    }

    const LeadBytes& lead;
    // Levels start at 1 because a path without a backslash is already one key: "A\B" gives 3
    // characters, 2 levels and a longest key of 1.
    size_t chars = 0, levels = 1, keyChars = 0, longestKey = 0;
};

// Appends within a fixed buffer; what does not fit is dropped.
class BoundedWriter {
public:
    BoundedWriter(char* buf, size_t size) : m_p(buf), m_end(buf + size - 1) {}
    // The constructor holds back one byte for this terminator; until the writer is destroyed the
    // buffer is not a finished string.
    ~BoundedWriter() { *m_p = '\0'; }
    void Put(char c) {
        if (m_p < m_end) *m_p++ = c;
    }
    void Put(const char* s) {
        while (*s) Put(*s++);
    }

private:
    char* m_p;
    char* m_end;
};

// The digest is part of stored key names: changing it would leave records already saved under long
// names unreachable.
unsigned long long Fnv1a64(const char* s) {
    unsigned long long h = 0xcbf29ce484222325ull;
    for (; *s; ++s) {
        h ^= static_cast<unsigned char>(*s);
        h *= 0x100000001b3ull;
    }
    return h;
}

// A program's file name as fw::WindowProgramName gives it.
const size_t kMaxProgramBytes = kMaxNarrowFileNameBytes;

const char kLongPrefix[] = LUMO_ROOT_KEY "\\" LUMO_LONG_NAMES "\\";
const size_t kDigestChars = 1 + 16;  // '~' and the digest

// The one key below LongNames\<category> for a name whose own path is too long.
void WriteLongPath(char* buf, size_t size, const char* category, const char* name, const LeadBytes& lead) {
    PathMeasure fixed(lead);
    fixed.Add(kLongPrefix);
    fixed.Add(category);
    fixed.Add("\\");
    const size_t used = fixed.chars + kDigestChars;
    const size_t budget = used < kMaxRecordPathChars ? kMaxRecordPathChars - used : 0;
    // With 60 characters used, 200 remain and the name keeps 100; with 200 used, it keeps 60.
    const size_t keep = budget < kLongNameKeptChars ? budget : kLongNameKeptChars;

    BoundedWriter out(buf, size);
    out.Put(kLongPrefix);
    out.Put(category);
    out.Put('\\');
    size_t kept = 0;
    for (const char* s = name; *s && kept < keep; ++s, ++kept) {
        const bool pair = lead(static_cast<unsigned char>(*s)) && s[1];
        // A pair is copied whole but counted once, so the cut never splits a double-byte
        // character.
        if (pair) {
            out.Put(*s++);
            out.Put(*s);
        } else {
            out.Put(*s == '\\' ? '/' : *s);  // one level, whatever the name's nesting
        }
    }
    out.Put('~');
    // Hashing the whole original name tells apart names that share their kept characters or differ
    // only in backslash against slash.
    const unsigned long long digest = Fnv1a64(name);
    for (int shift = 60; shift >= 0; shift -= 4) out.Put("0123456789abcdef"[(digest >> shift) & 0xF]);
}

}  // namespace

RecordCategory CategoryOf(const char* cls) {
    if (!cls) cls = "";
    if (std::strcmp(cls, "#32770") == 0) return {LUMO_DIALOG_LIST, true, true, false};
    if (std::strcmp(cls, "Special") == 0) return {LUMO_SPECIAL_LIST, true, false, false};
    if (std::strncmp(cls, "Afx:", 4) == 0) return {LUMO_AFX_WINDOW_LIST, true, false, false};
    if (std::strcmp(cls, "ThunderRT5Form") == 0 || std::strcmp(cls, "ThunderRT6FormDC") == 0)
        return {LUMO_VB_WINDOW_LIST, true, false, false};
    if (std::strcmp(cls, "ApplicationFrameWindow") == 0) return {LUMO_APP_FRAME_LIST, true, false, true};
    return {LUMO_WINDOW_LIST, false, false, false};
}

void RecordPath::Build(const char* category, const char* name, const LeadBytes& lead) {
    if (!category) category = "";
    if (!name) name = "";
    PathMeasure m(lead);
    m.Add(LUMO_ROOT_KEY "\\");
    m.Add(category);
    if (*name) {
        m.Add("\\");
        m.Add(name);
    }
    // The root takes 3 levels and the category 1, so a name can add 28, that is hold 27 separating
    // backslashes, before its depth forces the long form.
    if (!m.Fits()) {
        WriteLongPath(m_buf, sizeof(m_buf), category, name, lead);
        return;
    }
    BoundedWriter out(m_buf, sizeof(m_buf));  // within limits: at most two bytes a character
    out.Put(LUMO_ROOT_KEY "\\");
    out.Put(category);
    if (*name) {
        out.Put('\\');
        out.Put(name);
    }
}

RecordKeys::RecordKeys(const char* cls, const char* title, const char* program, const LeadBytes& lead) {
    if (!cls) cls = "";
    if (!title) title = "";
    if (!program) program = "";
    const size_t programBytes = std::strlen(program);
    const ClassFamily family = FamilyOf(cls);
    if (family.listed && (programBytes == 0 || programBytes > kMaxProgramBytes)) {
        // Its class says nothing of the program and the program is unknown:
        // a record of its own could be anyone's, and one under the class would
        // serve every program of the class. The older class record may serve.
        m_hasInherited = true;
    } else if (family.listed) {
        char name[sizeof(family.name) + 1 + kMaxProgramBytes + 1];
        {
            BoundedWriter out(name, sizeof(name));
            out.Put(family.name);
            out.Put('\\');
            out.Put(program);
        }
        m_own.Build(LUMO_PROGRAM_LIST, name, lead);
        m_hasInherited = true;
    } else {
        const RecordCategory cat = CategoryOf(cls);
        m_own.Build(cat.key, cat.byTitle ? title : cls, lead);
        m_hasInherited = cat.inheritsClassRecord;
    }
    if (m_hasInherited) m_inherited.Build(LUMO_WINDOW_LIST, cls, lead);
}

std::string RecordKeyPath(const char* cls, const char* title, const char* program, const LeadBytes& lead) {
    return RecordKeys(cls, title, program, lead).Own();
}
