#include "framework/window_program.h"

#include <cstring>
#include <string>

#include "framework/lead_bytes.h"
#include "framework/library.h"
#include "framework/narrow_file_name.h"
#include "framework/process_query.h"
#include "framework/raii.h"

namespace fw {

namespace {

using QueryFullProcessImageNameFn = BOOL(WINAPI*)(HANDLE, DWORD, LPWSTR, PDWORD);
using GetProcessImageFileNameFn = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD);

// Only systems that have the limited right have this call; older ones need
// the full query right and take the image name from psapi.
QueryFullProcessImageNameFn QueryFullImageName() {
    static const QueryFullProcessImageNameFn fn =
        ProcOf<QueryFullProcessImageNameFn>(GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameW");
    return fn;
}

// psapi from the system folder, loaded on first need and kept for the run.
GetProcessImageFileNameFn ImageFileName() {
    static const Module psapi(LoadSystemLibrary("psapi.dll"));
    static const GetProcessImageFileNameFn fn = ProcOf<GetProcessImageFileNameFn>(psapi.get(), "GetProcessImageFileNameW");
    return fn;
}

// The image's path as the system names it: a drive path, or on older systems a
// device path ("\Device\HarddiskVolume1\..."); only its file name is used.
// Read in UTF-16: the ANSI calls give a name the code page lacks as '?' or
// near letters, and two programs the same name.
std::wstring ImagePath(DWORD pid) {
    const QueryFullProcessImageNameFn query = QueryFullImageName();
    const KernelHandle process = OpenProcessForQuery(pid);
    if (!process) return std::wstring();
    wchar_t path[MAX_PATH + 1] = {};
    if (query) {
        DWORD size = MAX_PATH;
        return query(process.get(), 0, path, &size) && size < MAX_PATH ? std::wstring(path, size) : std::wstring();
    }
    const GetProcessImageFileNameFn imageFileName = ImageFileName();
    const DWORD n = imageFileName ? imageFileName(process.get(), path, MAX_PATH) : 0;
    return n > 0 && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

}  // namespace

bool WindowProgramName(HWND hwnd, char* out, size_t size) {
    if (!out || size == 0) return false;
    out[0] = '\0';
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(hwnd, &pid) || !pid) return false;
    static const LeadBytes lead = LeadBytesOf();
    const std::wstring path = ImagePath(pid);
    const size_t slash = path.find_last_of(L'\\');
    const std::u16string file(path.begin() + (slash == std::wstring::npos ? 0 : slash + 1), path.end());
    const std::string name = NarrowFileName(file, AnsiExactChars(), lead);
    if (name.empty() || name.size() >= size) return false;
    std::memcpy(out, name.c_str(), name.size() + 1);
    return true;
}

}  // namespace fw
