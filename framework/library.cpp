#include "framework/library.h"

#include <vector>

#include "framework/lead_bytes.h"
#include "framework/path_text.h"

namespace fw {

std::string ModuleFileName(HMODULE module) {
    // Older systems fill a buffer that is too small without its terminator and
    // return its size: grow until the result fits with room to spare.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::vector<char> buf(size + 1, '\0');
        const DWORD n = GetModuleFileNameA(module, buf.data(), size);
        if (n == 0) return std::string();
        if (n < size) return std::string(buf.data(), n);
    }
    return std::string();
}

std::string ProgramFolder() { return FolderOf(ModuleFileName(nullptr), LeadBytesOf()); }

void ExcludeCurrentFolderFromLibrarySearch() {
    using SetDllDirectoryFn = BOOL(WINAPI*)(LPCSTR);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (!kernel) return;
    auto set = ProcOf<SetDllDirectoryFn>(kernel, "SetDllDirectoryA");
    if (set) set("");
}

HMODULE LoadProgramLibrary(const char* fileName) {
    const std::string folder = ProgramFolder();
    if (folder.empty() || !fileName || !*fileName) return nullptr;
    return LoadLibraryA((folder + fileName).c_str());
}

HMODULE LoadSystemLibrary(const char* fileName) {
    char dir[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryA(dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH || !fileName || !*fileName) return nullptr;
    return LoadLibraryA((std::string(dir) + "\\" + fileName).c_str());
}

}  // namespace fw
