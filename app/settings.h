// Program-wide values below HKCU\Software\Torvane\Lumo4.
#pragma once
#include <windows.h>
#include <string>

#define LUMO_BUILD_ID 14
#define LUMO_VERSION_NUMBER 433
#define LUMO_VERSION_TEXT "4.33"

// A 4-byte value, or `def` when the key, the value or its size does not fit.
DWORD ReadRegDword(HKEY key, const char* name, DWORD def);
