#include "framework/window_program.h"

#include <psapi.h>
#include <cstring>
#include <string>

#include "framework/lead_bytes.h"
#include "framework/path_text.h"
#include "framework/raii.h"

#ifndef PROCESS_QUERY_LIMITED_INFORMATION
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
#endif

namespace fw {

namespace {

using QueryFullProcessImageNameFn = BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD);

// Only systems that have the limited right have this call; older ones need
// the full query right and take the image name from psapi.
QueryFullProcessImageNameFn QueryFullImageName() {
    static const QueryFullProcessImageNameFn fn = [] {
        HMODULE kernel = GetModuleHandleA("kernel32.dll");
        return kernel ? reinterpret_cast<QueryFullProcessImageNameFn>(reinterpret_cast<void (*)()>(
                            GetProcAddress(kernel, "QueryFullProcessImageNameA")))
                      : nullptr;
    }();
    return fn;
}

// The image's path as the system names it: a drive path, or on older systems a
// device path ("\Device\HarddiskVolume1\..."); only its file name is used.
std::string ImagePath(DWORD pid) {
    const QueryFullProcessImageNameFn query = QueryFullImageName();
    KernelHandle process(OpenProcess(query ? PROCESS_QUERY_LIMITED_INFORMATION : PROCESS_QUERY_INFORMATION, FALSE, pid));
    if (!process) return std::string();
    char path[MAX_PATH + 1] = {};
    if (query) {
        DWORD size = MAX_PATH;
        return query(process.get(), 0, path, &size) ? std::string(path, size) : std::string();
    }
    const DWORD n = GetProcessImageFileNameA(process.get(), path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

}  // namespace

bool WindowProgramName(HWND hwnd, char* out, size_t size) {
    if (!out || size == 0) return false;
    out[0] = '\0';
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(hwnd, &pid) || !pid) return false;
    static const LeadBytes lead = LeadBytesOf();
    const std::string path = ImagePath(pid);
    const std::string name = path.substr(FolderOf(path, lead).size());
    if (name.empty() || name.size() >= size) return false;
    std::memcpy(out, name.c_str(), name.size() + 1);
    return true;
}

}  // namespace fw
