#include "dialogs/prop_plugin.h"

#include <commctrl.h>
#include <commdlg.h>
#include <vector>

#include "framework/app.h"
#include "plugins/host.h"
#include "plugins/plugin.h"
#include "plugins/plugin_list.h"
#include "plugins/plugin_path.h"
#include "res/resource.h"

namespace {

const char kTooManyText[] = "プラグインは同時に10個以上使えません。";
const char kCopyQuestion[] = "このファイルをプラグインフォルダにコピーしますか？\n(コピーしなくても使用できます)";
const char kCopyFailedText[] = "今はコピーできませんでした。コピーせずに続行します。";
const char kRefusedText[] =
    "追加できませんでした。以下の原因が考えられます\n1.指定したファイルがルーモのプラグインではない\n"
    "2.既にこのプラグインがリストにある\n3.このバージョンでサポートされていないプラグインである";
const char kNoSettingsText[] = "このプラグインには設定できる項目がありません。";
// The open-file dialog's filter: "プラグインファイル|*.dll||" in its own form.
const char kFileFilter[] = "プラグインファイル\0*.dll\0";

struct ColumnDef {
    const char* heading;
    int width;
};
const ColumnDef kColumns[COL_COUNT] = {
    {"プラグイン名", 400}, {"ファイル名", 0}, {"固有ID", 0}, {"バージョン", 0}, {"作者", 0}, {"説明", 0},
};

// A column text of any length the list holds (a plugin's texts reach 256 bytes).
const int kTextBuffer = 1024;

static_assert(PLUGIN_LIST_MAX_ROWS == PluginList::kSlotCount, "one row per slot of the stored list");

}  // namespace

CPropPlugin::CPropPlugin() : fw::CPropertyPage(IDD_PROP_PLUGIN) {}

void CPropPlugin::Prepare(CPluginHost* host, const std::string& pluginFolder) {
    m_pHost = host;
    m_strPluginFolder = pluginFolder;
    m_bModified = TRUE;
}

bool CPropPlugin::ProbeRow(const char* path, PluginRow* row) {
    PluginInfo info;
    if (!ProbePlugin(&info, path)) return false;
    *row = RowFromInfo(path, info);
    return true;
}

BOOL CPropPlugin::OnInitDialog() {
    fw::CPropertyPage::OnInitDialog();
    m_list = GetDlgItem(m_hWnd, IDC_PLUGIN_LIST);

    const DWORD ex = static_cast<DWORD>(SendMessageA(m_list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    SendMessageA(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, ex | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < COL_COUNT; ++i) {
        LVCOLUMNA col = {};
        col.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        col.fmt = LVCFMT_LEFT;
        col.cx = kColumns[i].width;
        col.pszText = const_cast<char*>(kColumns[i].heading);
        col.iSubItem = i;
        SendMessageA(m_list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
    }
    // The page owns the image list; the list must not destroy it as well.
    SetWindowLongA(m_list, GWL_STYLE, GetWindowLongA(m_list, GWL_STYLE) | LVS_SHAREIMAGELISTS);
    m_imageList.reset(ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 0, 10));
    SendMessageA(m_list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_imageList.get()));
    fw::Icon icon(static_cast<HICON>(
        LoadImageA(fw::GetInstance(), MAKEINTRESOURCEA(IDI_PLUGIN), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)));
    if (icon) ImageList_AddIcon(m_imageList.get(), icon.get());

    m_bModified = FALSE;

    const PluginList list;
    for (int i = 1; i <= list.SlotCount(); ++i) {
        const std::string path = list.Read(i);
        if (path.empty()) continue;
        // As the loader takes it: an entry that is not an absolute path names a
        // file of the plugins folder, listed (and written back) with its full path.
        const std::string resolved = ResolvePluginPath(m_strPluginFolder, path);
        PluginRow row;
        if (ProbeRow(resolved.c_str(), &row)) PutRow(RowCount(), row, true);
    }
    return TRUE;
}

bool CPropPlugin::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_PLUGIN_ADD: OnAdd(); break;
        case IDC_PLUGIN_DELETE: OnDelete(); break;
        case IDC_PLUGIN_UP: OnUp(); break;
        case IDC_PLUGIN_DOWN: OnDown(); break;
        case IDC_PLUGIN_SETTINGS: OnPluginSettings(); break;
        default: return fw::CPropertyPage::OnMessage(msg, wParam, lParam, result);
        }
        result = 0;
        return true;
    }
    if (msg == WM_NOTIFY) {
        const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->idFrom == IDC_PLUGIN_LIST && hdr->code == static_cast<UINT>(NM_DBLCLK)) {
            OnShowInfo();
            result = 0;
            return true;
        }
    }
    return fw::CPropertyPage::OnMessage(msg, wParam, lParam, result);
}

int CPropPlugin::RowCount() const { return static_cast<int>(SendMessageA(m_list, LVM_GETITEMCOUNT, 0, 0)); }

int CPropPlugin::Selected() const {
    return static_cast<int>(SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

PluginRow CPropPlugin::Row(int index) const {
    PluginRow row;
    if (index < 0) return row;
    std::vector<char> buf(kTextBuffer);
    for (int col = 0; col < COL_COUNT; ++col) {
        LVITEMA item = {};
        item.iSubItem = col;
        item.pszText = buf.data();
        item.cchTextMax = kTextBuffer;
        buf[0] = '\0';
        SendMessageA(m_list, LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
        row.text[col] = buf.data();
    }
    return row;
}

void CPropPlugin::PutRow(int index, const PluginRow& row, bool append) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.iImage = 0;
    item.pszText = const_cast<char*>(row.text[COL_NAME].c_str());
    if (append) index = static_cast<int>(SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    else SendMessageA(m_list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (index < 0) return;
    for (int col = 1; col < COL_COUNT; ++col) {
        LVITEMA sub = {};
        sub.iSubItem = col;
        sub.pszText = const_cast<char*>(row.text[col].c_str());
        SendMessageA(m_list, LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&sub));
    }
}

void CPropPlugin::Select(int index) {
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(m_list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
}

void CPropPlugin::OnAdd() {
    if (RowCount() >= PLUGIN_LIST_MAX_ROWS) {
        fw::AppMessageBox(m_hWnd, kTooManyText, MB_OK);
        return;
    }
    char chosen[MAX_PATH] = {};
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = kFileFilter;
    ofn.lpstrFile = chosen;
    ofn.nMaxFile = sizeof(chosen);
    ofn.Flags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameA(&ofn)) return;

    m_bModified = TRUE;
    PluginRow row;
    bool possible = ProbeRow(chosen, &row);
    for (int i = 0, n = RowCount(); possible && i < n; ++i)
        if (Row(i).text[COL_ID] == row.text[COL_ID]) possible = false;

    std::string stored = chosen;
    CreateDirectoryA(m_strPluginFolder.c_str(), nullptr);
    if (fw::AppMessageBox(m_hWnd, kCopyQuestion, MB_YESNO) == IDYES) {
        const std::string copy = CopyDestination(m_strPluginFolder, chosen);
        if (!copy.empty() && CopyFileA(chosen, copy.c_str(), FALSE)) stored = copy;
        else fw::AppMessageBox(m_hWnd, kCopyFailedText, MB_OK);
    }

    if (!possible) {
        fw::AppMessageBox(m_hWnd, kRefusedText, MB_OK);
        return;
    }
    row.text[COL_PATH] = stored;
    PutRow(RowCount(), row, true);
}

void CPropPlugin::OnDelete() {
    m_bModified = TRUE;
    const int selected = Selected();
    if (selected >= 0) SendMessageA(m_list, LVM_DELETEITEM, selected, 0);
}

void CPropPlugin::Move(int step) {
    m_bModified = TRUE;
    const int selected = Selected();
    const int target = MoveTarget(selected, RowCount(), step);
    if (target < 0) return;
    const PluginRow moved = Row(selected), other = Row(target);
    PutRow(target, moved, false);
    PutRow(selected, other, false);
    Select(target);
}

void CPropPlugin::OnShowInfo() {
    const PluginRow row = Row(Selected());
    MessageBoxA(m_hWnd, InfoText(row).c_str(), InfoCaption(row).c_str(), fw::MessageBoxStyle(MB_OK));
}

void CPropPlugin::OnPluginSettings() {
    const PluginRow row = Row(Selected());
    if (ShowPluginSettings(row.text[COL_PATH].c_str(), m_hWnd, m_pHost, PluginHostCallback) != 1)
        fw::AppMessageBox(m_hWnd, kNoSettingsText, MB_OK);
}

void CPropPlugin::OnOK() {
    std::vector<std::string> paths;
    for (int i = 0, count = RowCount(); i < count; ++i) paths.push_back(Row(i).text[COL_PATH]);
    PluginList().WriteAll(paths);
    fw::CPropertyPage::OnOK();
}
