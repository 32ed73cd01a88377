// Where the update check asks: the maker's server, or a mirror named in the
// registry value Setting\UpdateUrl (settings::kUpdateUrl, never written by the program).
#pragma once
#include <windows.h>
#include <string>

// Everything up to and including the query key; the request text follows it.
#define LUMO_UPDATE_ADDRESS "https://torvane.example/lumo/update.cgi?ver="

namespace net {

// UpdateUrl when it is a non-empty REG_SZ no longer than a URL can be;
// otherwise the built-in address. `setting` may be null.
std::string UpdateAddress(HKEY setting);

}  // namespace net
