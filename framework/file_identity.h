// Which file a path names, whatever its spelling ("..\", short names, case,
// another route to the same folder): the volume and the file's index on it.
#pragma once
#include <windows.h>
#include <string>

namespace fw {

struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool known = false;  // false when the file could not be opened

    bool SameFileAs(const FileIdentity& other) const {
        return known && other.known && volume == other.volume && indexHigh == other.indexHigh &&
               indexLow == other.indexLow;
    }
};

// Opens nothing for reading or writing and shares everything, so a loaded
// library or a file another program holds is still identified.
FileIdentity IdentityOfFile(const std::string& path);

}  // namespace fw
