#include "tests/support/protocol_redirect.h"

#include <windows.h>
#include <string>

#include "tests/support/processes.h"

namespace lt {

bool RedirectProtocol(const char* protocol) {
    std::string command = "\"" + BinPath("lumo_testhelper.exe") + "\" --title \"%1\"";
    std::string path = std::string(protocol) + "\\shell\\open\\command";
    HKEY key;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG rc = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                             static_cast<DWORD>(command.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

}  // namespace lt
