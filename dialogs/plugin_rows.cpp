#include "dialogs/plugin_rows.h"

#include <cstring>
#include <windows.h>

#include "framework/lead_bytes.h"
#include "framework/path_text.h"

namespace {

template <size_t N>
std::string Bounded(const char (&field)[N]) {
    const void* zero = std::memchr(field, 0, N);
    return std::string(field, zero ? static_cast<const char*>(zero) - field : N);
}

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

}  // namespace

PluginRow RowFromInfo(const char* path, const PluginInfo& info) {
    PluginRow row;
    row.text[COL_NAME] = Bounded(info.szName);
    row.text[COL_PATH] = path ? path : "";
    row.text[COL_ID] = Bounded(info.szId);
    row.text[COL_VERSION] = Bounded(info.szVersion);
    row.text[COL_AUTHOR] = Bounded(info.szAuthor);
    row.text[COL_DESCRIPTION] = Bounded(info.szDescription);
    return row;
}

std::string InfoCaption(const PluginRow& row) { return row.text[COL_NAME] + "の情報"; }

std::string InfoText(const PluginRow& row) {
    return "ファイル名 : " + row.text[COL_PATH] + "\n名前 : " + row.text[COL_NAME] + "\nバージョン : " +
           row.text[COL_VERSION] + "\n作者 : " + row.text[COL_AUTHOR] + "\n説明 :\n" + row.text[COL_DESCRIPTION];
}

std::string CopyDestination(const std::string& folder, const char* chosenPath) {
    if (!chosenPath) return std::string();
    // Double-byte characters are stepped over whole: a trail byte may equal '\'.
    const char* name = chosenPath;
    for (const char* p = chosenPath; *p; p = CharNextA(p))
        if (IsSeparator(*p)) name = p + 1;
    std::string file = name;
    if (file.empty() || file == "." || file == "..") return std::string();
    return folder + "\\" + file;
}

int MoveTarget(int selected, int count, int step) {
    if (selected < 0 || selected >= count) return -1;
    const int target = selected + step;
    return target >= 0 && target < count ? target : -1;
}

const char kTakeBackQuestion[] = "このプラグインは、応答しなくなったため停止しています。\n使うように戻しますか？";

PluginRow StoppedRow(const std::string& path) {
    PluginRow row;
    row.text[COL_NAME] = FileNameOf(path, LeadBytesOf()) + "（停止中）";
    row.text[COL_PATH] = path;
    return row;
}
