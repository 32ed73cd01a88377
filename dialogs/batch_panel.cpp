#include "dialogs/batch_panel.h"

#include <commctrl.h>

#include "dialogs/batch_rules.h"
#include "engine/command_rules.h"
#include "engine/engine.h"
#include "engine/layered.h"
#include "framework/data_exchange.h"
#include "framework/window_icon.h"
#include "res/resource.h"

CBatchPanelDlg::CBatchPanelDlg() : fw::CDialog(IDD_BATCH_PANEL) {}

// The window goes first: its list gives the image list back on the way.
CBatchPanelDlg::~CBatchPanelDlg() { DestroyWindow(); }

BOOL CBatchPanelDlg::Create(CEngine& engine, HWND owner) {
    m_engine = &engine;
    if (!fw::CDialog::Create(owner)) return FALSE;
    FillList();
    SendDlgItemMessageA(m_hWnd, IDC_BATCH_SLIDER, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
    UpdateData(FALSE);
    return TRUE;
}

HWND CBatchPanelDlg::List() const { return GetDlgItem(m_hWnd, IDC_BATCH_LIST); }

void CBatchPanelDlg::DoDataExchange(fw::CDataExchange& dx) { fw::DDX_Slider(dx, IDC_BATCH_SLIDER, m_nPos); }

bool CBatchPanelDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_BATCH_REFRESH && HIWORD(wParam) == BN_CLICKED) {
            OnRefresh();
            result = 0;
            return true;
        }
        break;
    case WM_NOTIFY: {
        const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->idFrom == IDC_BATCH_SLIDER && hdr->code == NM_RELEASEDCAPTURE) {
            OnReleasedCaptureSlider();
        } else if (hdr->idFrom == IDC_BATCH_LIST && hdr->code == LVN_ITEMCHANGED) {
            OnItemChanged();
        } else if (hdr->idFrom == IDC_BATCH_LIST && hdr->code == NM_DBLCLK) {
            OnDblClkList();
        } else {
            break;
        }
        result = 0;
        return true;
    }
    case WM_DESTROY:
        // Without LVS_SHAREIMAGELISTS the list would destroy the image list it holds.
        SendMessageA(List(), LVM_SETIMAGELIST, LVSIL_SMALL, 0);
        m_imageList.reset();
        break;
    default:
        break;
    }
    return fw::CDialog::OnMessage(msg, wParam, lParam, result);
}

void CBatchPanelDlg::FillList() {
    HWND list = List();
    m_arrWindows.clear();
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    // A fresh image list for each fill: it holds the icons of the rows shown
    // and no more, however often the list is refreshed.
    fw::ImageList images(ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 0, 10));
    SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images.get()));
    m_imageList = std::move(images);
    EnumWindows(AddPanelWindow, reinterpret_cast<LPARAM>(this));
}

BOOL CALLBACK CBatchPanelDlg::AddPanelWindow(HWND hwnd, LPARAM param) {
    CBatchPanelDlg& self = *reinterpret_cast<CBatchPanelDlg*>(param);
    // Hiding the disabled ones spares their record: the panel lists none of them.
    const ListEntry entry = FilterListedWindow(self.m_engine->Own(), hwnd, TRUE);
    if (!entry.listed || !entry.enabled) return TRUE;
    char title[256] = {};
    GetWindowTextA(hwnd, title, sizeof(title));

    using fw::IconSource;
    static const IconSource kOrder[] = {IconSource::SmallMessage, IconSource::ClassSmall, IconSource::BigMessage,
                                        IconSource::ClassBig};
    HICON icon = fw::FirstWindowIcon(hwnd, kOrder, BATCH_ICON_TIMEOUT_MS);
    int image = icon ? ImageList_AddIcon(self.m_imageList.get(), icon) : -1;

    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = static_cast<int>(self.m_arrWindows.size());
    item.pszText = title;
    item.iImage = image >= 0 ? image : I_IMAGENONE;
    self.m_arrWindows.push_back(hwnd);
    if (SendMessageA(self.List(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) < 0) self.m_arrWindows.pop_back();
    return TRUE;
}

std::vector<HWND> CBatchPanelDlg::SelectedWindows() const {
    std::vector<HWND> windows;
    HWND list = List();
    for (int row = -1; (row = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, row, LVNI_SELECTED))) >= 0;) {
        if (static_cast<size_t>(row) < m_arrWindows.size()) windows.push_back(m_arrWindows[row]);
    }
    return windows;
}

void CBatchPanelDlg::OnItemChanged() {
    const std::vector<HWND> selected = SelectedWindows();
    if (selected.empty()) return;
    std::vector<int> rates;
    rates.reserve(selected.size());
    for (HWND hwnd : selected) rates.push_back(GetLayeredRate(hwnd));
    m_nPos = BatchSliderPosition(rates.data(), rates.size());
    UpdateData(FALSE);
}

void CBatchPanelDlg::OnReleasedCaptureSlider() {
    UpdateData(TRUE);
    const BatchChange change = BatchChangeFor(m_nPos);
    m_nPos = change.position;
    // Taken before the first change: plugins run inside SetStatus and may pump
    // messages. A window gone since the list was built the engine leaves alone.
    for (HWND hwnd : SelectedWindows()) {
        CWindowSetting setting = LoadWindowSetting(hwnd);
        setting.IsUseUniqueTransparentRate = 1;
        setting.UniqueLayeredRate = change.rate;
        m_engine->SetStatus(hwnd, change.layered, setting, 1);
    }
}

void CBatchPanelDlg::OnDblClkList() {
    const std::vector<HWND> selected = SelectedWindows();
    if (selected.empty()) return;
    m_engine->RunCommand(MakeWindowCommand(selected.front(), ORIGIN_SETTINGS_DIALOG, ModifierKeys()));
}
