#include "dialogs/prop_plugin.h"

#include <commctrl.h>
#include <commdlg.h>
#include <vector>

#include "framework/app.h"
#include "framework/dpi.h"
#include "framework/lead_bytes.h"
#include "framework/path_text.h"
#include "framework/small_icon.h"
#include "plugins/host.h"
#include "plugins/hung_plugins.h"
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
    int width;  // at 96 DPI
};
const ColumnDef kColumns[COL_COUNT] = {
    {"プラグイン名", 400}, {"ファイル名", 0}, {"固有ID", 0}, {"バージョン", 0}, {"作者", 0}, {"説明", 0},
};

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
    PluginWatchdog::Watch watch(m_pHost ? &m_pHost->Watchdog() : nullptr, path, "", true);
    if (!ProbePlugin(&info, path)) return false;
    *row = RowFromInfo(path, info);
    return true;
}

BOOL CPropPlugin::OnInitDialog() {
    fw::CPropertyPage::OnInitDialog();
    m_list = fw::CListView(GetDlgItem(m_hWnd, IDC_PLUGIN_LIST));

    m_list.AddExtendedStyle(LVS_EX_FULLROWSELECT);
    for (int i = 0; i < COL_COUNT; ++i)
        m_list.InsertColumn(i, kColumns[i].heading, fw::ScaleToDpi(kColumns[i].width, Dpi()));
    // The page owns the image list; the list must not destroy it as well.
    HWND control = m_list.Hwnd();
    SetWindowLongA(control, GWL_STYLE, GetWindowLongA(control, GWL_STYLE) | LVS_SHAREIMAGELISTS);
    MakeImagesAt(Dpi());

    m_bModified = FALSE;
    m_stopped.clear();
    m_takenBack.clear();

    const PluginList stored;
    for (int i = 1; i <= stored.SlotCount(); ++i) {
        const std::string path = stored.Read(i);
        if (path.empty()) continue;
        // As the loader takes it: an entry that is not an absolute path names a
        // file of the plugins folder, listed (and written back) with its full path.
        const std::string resolved = ResolvePluginPath(m_strPluginFolder, path);
        // Probing would load it, and its library may be what hung.
        if (IsHungPlugin(resolved)) {
            m_stopped.push_back(resolved);
            AppendRow(StoppedRow(resolved));
            continue;
        }
        PluginRow row;
        if (ProbeRow(resolved.c_str(), &row)) AppendRow(row);
    }
    return TRUE;
}

void CPropPlugin::MakeImagesAt(int dpi) {
    const SIZE iconSize = fw::SmallIconSize(dpi);
    fw::ImageList images(ImageList_Create(iconSize.cx, iconSize.cy, ILC_COLOR8 | ILC_MASK, 0, 10));
    fw::Icon icon = fw::LoadSmallIcon(IDI_PLUGIN, dpi);
    if (images && icon) ImageList_AddIcon(images.get(), icon.get());
    m_list.SetImageList(images.get());
    m_imageList = std::move(images);
}

void CPropPlugin::OnDpiChanged(int dpi) {
    MakeImagesAt(dpi);
    SendMessageA(m_list.Hwnd(), LVM_SETCOLUMNWIDTH, COL_NAME, fw::ScaleToDpi(kColumns[COL_NAME].width, dpi));
}

bool CPropPlugin::OnCommand(UINT id, UINT code) {
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_PLUGIN_ADD: OnAdd(); return true;
        case IDC_PLUGIN_DELETE: OnDelete(); return true;
        case IDC_PLUGIN_UP: OnUp(); return true;
        case IDC_PLUGIN_DOWN: OnDown(); return true;
        case IDC_PLUGIN_SETTINGS: OnPluginSettings(); return true;
        default: break;
        }
    }
    return fw::CPropertyPage::OnCommand(id, code);
}

bool CPropPlugin::OnNotify(UINT id, NMHDR& hdr, LRESULT& result) {
    if (id != IDC_PLUGIN_LIST || hdr.code != static_cast<UINT>(NM_DBLCLK))
        return fw::CPropertyPage::OnNotify(id, hdr, result);
    OnShowInfo();
    return true;
}

PluginRow CPropPlugin::Row(int index) const {
    PluginRow row;
    if (index < 0) return row;
    for (int col = 0; col < COL_COUNT; ++col) row.text[col] = m_list.Text(index, col);
    return row;
}

void CPropPlugin::AppendRow(const PluginRow& row) {
    const int index = m_list.InsertRow(m_list.Count(), row.text[COL_NAME].c_str(), 0);
    if (index < 0) return;
    for (int col = 1; col < COL_COUNT; ++col) m_list.SetText(index, col, row.text[col].c_str());
}

void CPropPlugin::OnAdd() {
    if (m_list.Count() >= PLUGIN_LIST_MAX_ROWS) {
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
    for (int i = 0, n = m_list.Count(); possible && i < n; ++i)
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
    AppendRow(row);
    // Added again by hand: taken back in.
    if (IsHungPlugin(stored)) m_takenBack.push_back(stored);
}

void CPropPlugin::OnDelete() {
    m_bModified = TRUE;
    const int selected = m_list.Selected();
    if (selected >= 0) m_list.DeleteRow(selected);
}

void CPropPlugin::Move(int step) {
    m_bModified = TRUE;
    const int selected = m_list.Selected();
    const int target = MoveTarget(selected, m_list.Count(), step);
    if (target < 0) return;
    m_list.SwapRows(selected, target);
    m_list.Select(target);
}

bool CPropPlugin::IsStoppedRow(int index) const {
    if (index < 0) return false;
    const std::string path = m_list.Text(index, COL_PATH);
    for (const std::string& stopped : m_stopped)
        if (stopped == path) return true;
    return false;
}

void CPropPlugin::OfferTakeBack(int index) {
    if (fw::AppMessageBox(m_hWnd, kTakeBackQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    const std::string path = m_list.Text(index, COL_PATH);
    m_takenBack.push_back(path);
    for (size_t i = 0; i < m_stopped.size(); ++i)
        if (m_stopped[i] == path) m_stopped.erase(m_stopped.begin() + static_cast<long>(i--));
    m_list.SetText(index, COL_NAME, FileNameOf(path, LeadBytesOf()).c_str());
    m_bModified = TRUE;  // loaded again at OK
}

void CPropPlugin::OnShowInfo() {
    if (IsStoppedRow(m_list.Selected())) {
        OfferTakeBack(m_list.Selected());
        return;
    }
    const PluginRow row = Row(m_list.Selected());
    MessageBoxA(m_hWnd, InfoText(row).c_str(), InfoCaption(row).c_str(), fw::MessageBoxStyle(MB_OK));
}

void CPropPlugin::OnPluginSettings() {
    if (IsStoppedRow(m_list.Selected())) {
        OfferTakeBack(m_list.Selected());
        return;
    }
    const PluginRow row = Row(m_list.Selected());
    if (ShowPluginSettings(row.text[COL_PATH].c_str(), m_hWnd, m_pHost, PluginHostCallback, row.text[COL_NAME].c_str()) != 1)
        fw::AppMessageBox(m_hWnd, kNoSettingsText, MB_OK);
}

void CPropPlugin::OnOK() {
    for (const std::string& path : m_takenBack) ForgetHungPlugin(path);
    m_takenBack.clear();
    std::vector<std::string> paths;
    for (int i = 0, count = RowCount(); i < count; ++i) paths.push_back(Row(i).text[COL_PATH]);
    PluginList().WriteAll(paths);
    fw::CPropertyPage::OnOK();
}
