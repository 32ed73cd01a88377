// Where the program's own files are, and loading libraries only from there:
// a library found by searching (the current folder, PATH) may be anyone's.
#pragma once
#include <windows.h>
#include <string>

namespace fw {

// The full path of a module's file (null: the program), always terminated and
// never cut short; empty when the system gives none.
std::string ModuleFileName(HMODULE module);
// The program's folder with its trailing '\'; empty when unknown.
std::string ProgramFolder();
// Takes the current folder out of the search for libraries loaded by name,
// where the system can (bound at run time: older systems lack the call).
void ExcludeCurrentFolderFromLibrarySearch();
// The library of that file name in the program's folder, and nowhere else.
HMODULE LoadProgramLibrary(const char* fileName);
// The system's library of that file name, from the system folder and nowhere else.
HMODULE LoadSystemLibrary(const char* fileName);

// The export `name` of `module` as a function of type Fn; null for a null
// module (which would search the program itself) or a missing export.
template <class Fn>
Fn ProcOf(HMODULE module, const char* name) {
    // Through void(*)(): the one cast between function types GCC accepts silently.
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace fw
