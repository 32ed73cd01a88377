// Finding other programs' windows and reading their state from outside.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace lt {

// Top-level windows of a process (pid 0: any) matching class and title (null: any).
std::vector<HWND> FindWindows(DWORD pid, const char* cls, const char* title);
HWND WaitForWindow(DWORD pid, const char* cls, const char* title, int timeoutMs = 10000);
// The first visible one of FindWindows, or null; dialogs are hidden, not destroyed, when they close.
HWND VisibleWindow(DWORD pid, const char* cls, const char* title);

std::string WindowText(HWND hwnd);
std::string ClassName(HWND hwnd);
int Alpha(HWND hwnd);               // -1 when not layered or unreadable
bool Layered(HWND hwnd);

}  // namespace lt
