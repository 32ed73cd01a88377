// Paths derived from the program's path, and plugin list entries: input =
// code-page byte, program path, a zero byte, a plugin list entry.
#include <cstdint>
#include <string>

#include "app/derived_path.h"
#include "framework/path_text.h"
#include "fuzz_check.h"
#include "plugins/plugin_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const LeadBytes lead = data[0] & 1 ? Cp932LeadBytes() : LeadBytes();
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t zero = input.find('\0');
    const std::string program = input.substr(0, zero);
    std::string entry = zero == std::string::npos ? std::string() : input.substr(zero + 1);
    entry = entry.substr(0, entry.find('\0'));

    const std::string help = DeriveFromProgramPath(program, "lumo.chm", lead);
    const std::string plugins = DeriveFromProgramPath(program, "plugins", lead);
    FUZZ_CHECK(DeriveFromProgramPath(program, "lumo.exe", lead).size() == program.size());
    (void)help;

    const std::string folder = FolderOf(program, lead);
    FUZZ_CHECK(folder.size() <= program.size() && program.compare(0, folder.size(), folder) == 0);
    FUZZ_CHECK(folder.empty() || folder.back() == '\\');

    // An absolute entry as it is; any other inside the plugins folder, or nothing.
    const std::string resolved = ResolvePluginPath(plugins, entry);
    if (IsAbsolutePath(entry)) FUZZ_CHECK(resolved == entry);
    else if (!resolved.empty()) FUZZ_CHECK(!plugins.empty() && resolved.compare(0, plugins.size() + 1, plugins + "\\") == 0);

    const std::string converted = ConvertedPluginEntry(plugins, entry, lead);
    if (!converted.empty()) {
        FUZZ_CHECK(converted.size() <= PLUGIN_PATH_MAX_BYTES);
        FUZZ_CHECK(IsBareFileName(entry, lead) && converted == plugins + "\\" + entry);
    }
    return 0;
}
