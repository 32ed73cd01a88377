#include "framework/path_text.h"

std::string FolderOf(const std::string& path, const LeadBytes& lead) {
    size_t end = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (lead(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) ++i;
        else if (path[i] == '\\') end = i + 1;
    }
    return path.substr(0, end);
}

std::string FileNameOf(const std::string& path, const LeadBytes& lead) { return path.substr(FolderOf(path, lead).size()); }
