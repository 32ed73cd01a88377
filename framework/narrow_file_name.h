// A file name read as UTF-16, in narrow text that names that file alone.
// Plain text only (no system types), so the native fuzz build checks the same
// code.
#pragma once
#include <cstddef>
#include <string>

#include "framework/lead_bytes.h"

// '*' is in no file name, and no ANSI conversion writes it for another
// character (what the code page lacks becomes '?' or a near letter: 'e' for
// 'é', '|' for '¦'), so an escape meets neither a name that fits nor a key
// made before from a lossy name.
constexpr char kNarrowEscape = '*';
constexpr size_t kNarrowEscapeBytes = 5;  // '*' and four hex digits
// A file name from a path within MAX_PATH: at most 259 UTF-16 units.
constexpr size_t kMaxNarrowFileNameBytes = 259 * kNarrowEscapeBytes;

constexpr size_t kMaxCharBytes = 4;

// How the code page writes one character (a UTF-16 unit, or a surrogate pair)
// so that it reads back as the same character: its byte count, 0 when it has
// no such bytes.
class ExactChars {
public:
    virtual size_t Bytes(const char16_t* units, size_t count, char (&out)[kMaxCharBytes]) const = 0;

protected:
    ~ExactChars() = default;
};

// Each character as the code page writes it when that is exact and is one
// byte (no lead byte, '\', '*' or zero) or a lead byte and its trail; any
// other unit as '*' and its UTF-16 value in four upper-case hex digits, a
// surrogate pair as two. "가나.exe" is "*AC00*B098.exe", "café.exe"
// "caf*00E9.exe". A name the code page holds comes out as the ANSI calls
// give it, so keys made from it stay where they were; distinct names never
// meet, and the text holds no '\' to split a registry key.
std::string NarrowFileName(const std::u16string& name, const ExactChars& codePage, const LeadBytes& lead);

// The ANSI code page's answer (Windows build only).
const ExactChars& AnsiExactChars();
