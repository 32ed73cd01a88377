#include "net/update_address.h"

#include <wininet.h>
#include <cstring>

#include "engine/settings_schema.h"

namespace net {

std::string UpdateAddress(HKEY setting) {
    if (setting) {
        // One byte more than the longest usable value with its zero: a longer one
        // does not fit, and one stored without its zero shows by its length.
        char value[INTERNET_MAX_URL_LENGTH + 2] = {};
        DWORD type = REG_NONE, size = INTERNET_MAX_URL_LENGTH + 1;
        if (RegQueryValueExA(setting, settings::kUpdateUrl.name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ) {
            const size_t length = std::strlen(value);
            if (length > 0 && length <= INTERNET_MAX_URL_LENGTH) return std::string(value, length);
        }
    }
    return LUMO_UPDATE_ADDRESS;
}

}  // namespace net
