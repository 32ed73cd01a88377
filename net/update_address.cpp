#include "net/update_address.h"

#include <wininet.h>

#include "engine/settings_schema.h"

namespace net {

std::string UpdateAddress(HKEY setting) {
    const std::string mirror = settings::ReadText(setting, settings::kUpdateUrl, INTERNET_MAX_URL_LENGTH);
    return mirror.empty() ? LUMO_UPDATE_ADDRESS : mirror;
}

}  // namespace net
