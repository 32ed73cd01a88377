#include "tests/bench/probes.h"

#include <winternl.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tests/support/lumo_test.h"

#ifndef LUMO_BENCH_DIR
#error "LUMO_BENCH_DIR: the Unix path of tests/bench"
#endif

namespace bench {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable becomes an empty string, so ReadProcStat refuses unset and empty alike.
    return v ? v : "";
}

std::wstring Widen(const std::string& s) {
    std::wstring w(s.size(), L'\0');
    for (size_t i = 0; i < s.size(); ++i) w[i] = static_cast<unsigned char>(s[i]);  // Unix paths here are ASCII
    return w;
}

// Z: maps the Unix root.
std::string WindowsPath(const std::string& unixPath) {
    // "/tmp/a/procstat.txt" becomes "Z:\tmp\a\procstat.txt".
    std::string p = "Z:" + unixPath;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

bool ReadWholeFile(const std::string& path, std::string* text) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    char buf[4096];
    DWORD got = 0;
    text->clear();
    while (ReadFile(f, buf, sizeof(buf), &got, nullptr) && got) text->append(buf, got);
    CloseHandle(f);
    return true;
}

using NtQueryInformationThreadFn = NTSTATUS(WINAPI*)(HANDLE, THREADINFOCLASS, PVOID, ULONG, PULONG);
using NtQuerySystemInformationFn = NTSTATUS(WINAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);

// NtQueryInformationThread fills this, so the order and sizes of the fields must stay as they are.
// Only TebBaseAddress is used here.
struct ThreadBasic {
    LONG ExitStatus;
    PVOID TebBaseAddress;
    PVOID UniqueProcess, UniqueThread;
    ULONG_PTR AffinityMask;
    LONG Priority, BasePriority;
};

// An entry of the GDI handle table as Wine lays it out (24 bytes, one per handle index).
#pragma pack(push, 1)
struct GdiEntry {
    uint64_t object;
    uint16_t ownerPid, ownerCount;
    uint16_t unique;
    uint8_t type, flags;
    uint64_t userPointer;
};
#pragma pack(pop)
static_assert(sizeof(GdiEntry) == 24, "Wine's GDI_HANDLE_ENTRY");
// The table is read in one piece: 65,536 entries of 24 bytes are 1,572,864 bytes.
const size_t kGdiEntries = 0x10000;

// Address 0 and a short read both count as failure, so a chain of reads stops at the first null
// pointer. In a 32-bit build the cast keeps only the low 32 bits, so the address must lie below 4
// GB.
template <typename T>
bool Read(HANDLE proc, uint64_t address, T* value) {
    SIZE_T got = 0;
    return address && ReadProcessMemory(proc, reinterpret_cast<LPCVOID>(static_cast<uintptr_t>(address)), value,
                                        sizeof(T), &got) && got == sizeof(T);
}

// The pointer field makes the entry size follow the build: 16 bytes in a 32-bit one, 24 in a
// 64-bit one.
struct SystemHandle {
    ULONG ownerPid;
    BYTE objectType, flags;
    USHORT value;
    PVOID object;
    ACCESS_MASK access;
};

template <typename F>
F NtProc(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("ntdll.dll"), name)));
}

BOOL CALLBACK CountChildren(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

}  // namespace

const UnixProcess* ProcStat::Find(const std::string& name) const {
    // The pointer goes into procs, so it is valid only until that vector changes.
    for (const UnixProcess& p : procs)
        if (p.name == name) return &p;
    return nullptr;
}

// With hz 100, elapsed 10 and tick differences of 150 and 50, the result is (1.5 + 0.5) / 10 =
// 0.2. A name without an entry adds nothing, and a name listed twice counts twice.
double ProcStat::CpuShare(const std::vector<std::string>& names) const {
    double s = 0;
    for (const std::string& n : names)
        if (const UnixProcess* p = Find(n)) s += p->Seconds(hz);
    return elapsed > 0 ? s / elapsed : 0;
}

bool ReadProcStat(int seconds, const std::vector<std::string>& names, ProcStat* out) {
    const std::string dir = Env("LUMO_SANDBOX_DIR"), prefix = Env("WINEPREFIX");
    if (dir.empty() || prefix.empty()) return false;
    const std::string unixOut = dir + "/procstat.txt", winOut = WindowsPath(unixOut);
    DeleteFileA(winOut.c_str());
    std::string cmd = "/bin/sh " LUMO_BENCH_DIR "/procstat.sh " + unixOut + " " + std::to_string(seconds) + " " + prefix;
    for (const std::string& n : names) cmd += " " + n;
    std::wstring wcmd = Widen(cmd);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    // A Unix program: Wine gives no process handle to wait on, so the answer file is the signal.
    if (!CreateProcessW(nullptr, &wcmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
    // Sleeping costs the server nothing; polling starts once the span is nearly over.
    Sleep(static_cast<DWORD>(seconds) * 1000);
    if (!lt::WaitUntil([&] { return GetFileAttributesA(winOut.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000, 50))
        return false;
    std::string text;
    if (!ReadWholeFile(winOut, &text)) return false;
    std::istringstream in(text);
    std::string word;
    if (!(in >> word >> out->hz >> out->elapsed) || word != "hz" || out->hz <= 0) return false;
    out->procs.clear();
    UnixProcess p;
    while (in >> p.name >> p.pid >> p.ticksBefore >> p.ticksAfter >> p.rssKb >> p.runNsBefore >> p.runNsAfter)
        out->procs.push_back(p);
    return out->procs.size() == names.size();
}

const char kIdleServer[] = "wineserver";
const char kIdleDesktop[] = "explorer.exe";
const char kIdleHelper[] = "lumo_testhelper.exe";
const char kIdlePoller[] = "lumo_floorpoll.exe";

bool IdleSpan(const std::vector<std::string>& programs, ProcStat* stat) {
    std::vector<std::string> names = {kIdleServer, kIdleDesktop, kIdleHelper};
    names.insert(names.end(), programs.begin(), programs.end());
    return ReadProcStat(kIdleSpanSeconds, names, stat);
}

bool PollerSpan(const char* args, ProcStat* stat) {
    lt::Process poller;
    if (!poller.Start(kIdlePoller, args)) return false;
    Sleep(1000);
    const bool ok = IdleSpan({kIdlePoller}, stat);
    poller.Kill();
    return ok;
}

void SettleIdle() {
    for (int i = 0; i < 10; ++i) {
        ProcStat s;
        if (!ReadProcStat(2, {kIdleServer, kIdleDesktop}, &s) || s.CpuShare({kIdleServer, kIdleDesktop}) < 0.03) return;
    }
}

int GdiObjects(DWORD pid, DWORD tid) {
    auto query = NtProc<NtQueryInformationThreadFn>("NtQueryInformationThread");
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, tid);
    HANDLE proc = OpenProcess(PROCESS_VM_READ | PROCESS_QUERY_INFORMATION, FALSE, pid);
    // Stays -1 until the whole table has been read, so 0 means a table without live entries.
    int count = -1;
    ThreadBasic tbi{};
    if (query && thread && proc &&
        query(thread, static_cast<THREADINFOCLASS>(0), &tbi, sizeof(tbi), nullptr) == 0) {
        // A 32-bit process of a 64-bit prefix: its TEB's GdiBatchCount holds the
        // 64-bit TEB, whose PEB holds the table (GdiSharedHandleTable).
        const uint64_t teb32 = reinterpret_cast<uintptr_t>(tbi.TebBaseAddress);
        DWORD teb64 = 0;
        uint64_t peb64 = 0, table = 0;
        // Each read supplies the address for the next: 32-bit TEB, 64-bit TEB, PEB, table. The &&
        // order matters.
        if (Read(proc, teb32 + 0xF70, &teb64) && Read(proc, uint64_t(teb64) + 0x60, &peb64) &&
            Read(proc, peb64 + 0xF8, &table) && table) {
            std::vector<GdiEntry> entries(kGdiEntries);
            SIZE_T got = 0;
            if (ReadProcessMemory(proc, reinterpret_cast<LPCVOID>(static_cast<uintptr_t>(table)), entries.data(),
                                  entries.size() * sizeof(GdiEntry), &got) &&
                got == entries.size() * sizeof(GdiEntry)) {
                count = 0;
                for (const GdiEntry& e : entries)
                    if (e.type) ++count;
            }
        }
    }
    if (thread) CloseHandle(thread);
    if (proc) CloseHandle(proc);
    return count;
}

int WindowCount(DWORD pid) {
    int count = 0;
    std::vector<HWND> tops = lt::FindWindows(pid, nullptr, nullptr);
    // Message-only windows are not among the top-level ones. Each call continues after the window
    // found last.
    for (HWND h = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); h;
         h = FindWindowExA(HWND_MESSAGE, h, nullptr, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == pid) tops.push_back(h);
    }
    for (HWND h : tops) {
        ++count;
        // EnumChildWindows descends through all levels itself, so 3 roots with 4 descendants
        // between them give 7.
        EnumChildWindows(h, CountChildren, reinterpret_cast<LPARAM>(&count));
    }
    return count;
}

bool SuspendWindowThread(HWND hwnd, bool stop) {
    HANDLE t = OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(hwnd, nullptr));
    if (!t) return false;
    // Both calls return the previous suspend count, so only -1 is a failure. Suspensions nest: two
    // stops need two resumes.
    const bool ok = (stop ? SuspendThread(t) : ResumeThread(t)) != static_cast<DWORD>(-1);
    CloseHandle(t);
    return ok;
}

void EndLumo(lt::Lumo* lumo) {
    DWORD_PTR ignored = 0;
    if (lumo->main) SendMessageTimeoutA(lumo->main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &ignored);
    lumo->proc.Kill();
}

std::vector<HWND> ShownWindows(DWORD pid, const char* cls, int n, int timeoutMs) {
    std::vector<HWND> windows;
    const bool ok = lt::WaitUntil([&] {
        windows = lt::FindWindows(pid, cls, nullptr);
        if (windows.size() != size_t(n)) return false;
        for (HWND h : windows)
            if (!IsWindowVisible(h)) return false;
        return true;
    }, timeoutMs);
    // The last poll may have left a partial or hidden set, which must not pass for success.
    if (!ok) windows.clear();
    return windows;
}

int KernelHandles(DWORD pid) {
    auto query = NtProc<NtQuerySystemInformationFn>("NtQuerySystemInformation");
    if (!query) return -1;
    std::vector<BYTE> buf(1 << 20);
    for (int attempt = 0; attempt < 6; ++attempt) {
        ULONG needed = 0;
        NTSTATUS st = query(static_cast<SYSTEM_INFORMATION_CLASS>(16), buf.data(), static_cast<ULONG>(buf.size()), &needed);
        if (st == static_cast<NTSTATUS>(0xC0000004L)) {  // STATUS_INFO_LENGTH_MISMATCH
            // Handles can be opened between two calls, hence the 65,536 spare bytes: a needed size
            // of 1,500,000 gives 1,565,536. If the reported size is no larger than the buffer, the
            // buffer doubles.
            buf.resize(needed > buf.size() ? needed + 65536 : buf.size() * 2);
            continue;
        }
        if (st != 0) return -1;
        ULONG n = 0;
        std::memcpy(&n, buf.data(), sizeof(n));
        // The count takes 4 bytes, but the entries are aligned to the pointer size and so start at
        // offset 8 in a 64-bit build.
        const SystemHandle* h = reinterpret_cast<const SystemHandle*>(buf.data() + sizeof(ULONG_PTR));
        int count = 0;
        for (ULONG i = 0; i < n; ++i)
            if (h[i].ownerPid == pid) ++count;
        // An empty system list counts as no answer, while a filled list without this pid gives 0.
        return n ? count : -1;
    }
    return -1;
}

}  // namespace bench
