#include "dialogs/batch_panel.h"

#include <commctrl.h>

#include "dialogs/batch_rules.h"
#include "engine/engine.h"
#include "engine/layered.h"
#include "engine/window_identity.h"
#include "framework/data_exchange.h"
#include "framework/small_icon.h"
#include "framework/window_icon.h"
#include "res/resource.h"

CBatchPanelDlg::CBatchPanelDlg() : fw::CDialog(IDD_BATCH_PANEL) {}

// The window goes first: its list gives the image list back on the way.
CBatchPanelDlg::~CBatchPanelDlg() { DestroyWindow(); }

BOOL CBatchPanelDlg::Create(CEngine& engine, HWND owner) {
    m_engine = &engine;
    m_owner = owner;
    if (!fw::CDialog::Create(owner)) return FALSE;
    FillList();
    SendDlgItemMessageA(m_hWnd, IDC_BATCH_SLIDER, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
    UpdateData(FALSE);
    return TRUE;
}

fw::CListView CBatchPanelDlg::List() const { return fw::CListView(GetDlgItem(m_hWnd, IDC_BATCH_LIST)); }

void CBatchPanelDlg::DoDataExchange(fw::CDataExchange& dx) { fw::DDX_Slider(dx, IDC_BATCH_SLIDER, m_nPos); }

bool CBatchPanelDlg::OnCommand(UINT id, UINT code) {
    if (id != IDC_BATCH_REFRESH || code != BN_CLICKED) return fw::CDialog::OnCommand(id, code);
    OnRefresh();
    return true;
}

bool CBatchPanelDlg::OnNotify(UINT id, NMHDR& hdr, LRESULT& result) {
    if (id == IDC_BATCH_LIST && hdr.code == LVN_ITEMCHANGED) OnItemChanged();
    else if (id == IDC_BATCH_LIST && hdr.code == static_cast<UINT>(NM_DBLCLK)) OnDblClkList();
    else return fw::CDialog::OnNotify(id, hdr, result);
    return true;
}

namespace {

const UINT_PTR kFillTimer = 1;
const UINT kImageFlags = ILC_COLOR8 | ILC_MASK;

}  // namespace

bool CBatchPanelDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_TIMER && wParam == kFillTimer) {
        FillSlice();
        return true;
    }
    if (msg == WM_DESTROY) {
        StopFill();
        // Without LVS_SHAREIMAGELISTS the list would destroy the image list it holds.
        List().SetImageList(nullptr);
        m_imageList.reset();
    }
    return fw::CDialog::OnMessage(msg, wParam, lParam, result);
}

// The rows keep their images, drawn again at the new size from the old ones:
// asking the windows anew is the next refresh's work.
void CBatchPanelDlg::OnDpiChanged(int dpi) {
    fw::ImageList images = fw::ResizedImageList(m_imageList.get(), fw::SmallIconSize(dpi), kImageFlags);
    if (!images) return;
    List().SetImageList(images.get());
    m_imageList = std::move(images);
}

void CBatchPanelDlg::StopFill() {
    ++m_fill;
    KillTimer(m_hWnd, kFillTimer);
    m_snapshotDue = false;
    m_candidates.clear();
    m_nextCandidate = 0;
    m_records.Clear();
}

void CBatchPanelDlg::FillList() {
    StopFill();
    fw::CListView list = List();
    m_arrWindows.clear();
    list.DeleteAll();
    // A fresh image list for each fill: it holds the icons of the rows shown
    // and no more, however often the list is refreshed.
    const SIZE iconSize = fw::SmallIconSize(Dpi());
    fw::ImageList images(ImageList_Create(iconSize.cx, iconSize.cy, kImageFlags, 0, 10));
    list.SetImageList(images.get());
    m_imageList = std::move(images);
    // Even the snapshot waits for the timer: over thousands of windows it is
    // a slice's worth by itself, and the panel is shown meanwhile.
    m_snapshotDue = true;
    // A timer comes only when nothing else waits, input and painting included.
    SetTimer(m_hWnd, kFillTimer, USER_TIMER_MINIMUM, nullptr);
}

BOOL CALLBACK CBatchPanelDlg::AddCandidate(HWND hwnd, LPARAM param) {
    reinterpret_cast<CBatchPanelDlg*>(param)->m_candidates.push_back(hwnd);
    return TRUE;
}

void CBatchPanelDlg::FillSlice() {
    const unsigned fill = m_fill;
    const HWND list = List().Hwnd();
    const DWORD start = GetTickCount();
    if (m_snapshotDue) {
        // Only the handles now: each window is looked at when its slice comes,
        // and one gone by then is left out.
        m_snapshotDue = false;
        EnumWindows(AddCandidate, reinterpret_cast<LPARAM>(this));
    }
    // Each row inserted into a visible list repaints it: drawn once a slice.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    while (Filling() && GetTickCount() - start < BATCH_FILL_SLICE_MS)
        if (!AddPanelWindow(m_candidates[m_nextCandidate++], fill)) return;  // the newer fill draws the list
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    if (!Filling()) StopFill();
}

bool CBatchPanelDlg::AddPanelWindow(HWND hwnd, unsigned fill) {
    // Hiding the disabled ones spares their record: the panel lists none of them.
    WindowIdentity id(hwnd);
    const ListEntry entry = FilterListedWindow(m_engine->Own(), id, TRUE, &m_records);
    if (!entry.listed || !entry.enabled) return true;
    const char* title = id.Title();

    using fw::IconSource;
    static const IconSource kOrder[] = {IconSource::SmallMessage, IconSource::ClassSmall, IconSource::BigMessage,
                                        IconSource::ClassBig};
    // Waiting for the window answers messages sent to this thread, a refresh among them.
    HICON icon = fw::FirstWindowIcon(hwnd, kOrder, BATCH_ICON_TIMEOUT_MS);
    if (fill != m_fill) return false;
    int image = icon ? ImageList_AddIcon(m_imageList.get(), icon) : -1;

    const int row = static_cast<int>(m_arrWindows.size());
    m_arrWindows.push_back(hwnd);
    if (List().InsertRow(row, title, image >= 0 ? image : I_IMAGENONE) < 0) m_arrWindows.pop_back();
    return true;
}

std::vector<HWND> CBatchPanelDlg::SelectedWindows() const {
    std::vector<HWND> windows;
    for (int row : List().SelectedRows()) {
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

bool CBatchPanelDlg::OnSliderReleased(UINT control) {
    if (control != IDC_BATCH_SLIDER) return false;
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
    return true;
}

void CBatchPanelDlg::OnDblClkList() {
    const std::vector<HWND> selected = SelectedWindows();
    if (selected.empty()) return;
    if (m_owner) SendMessageA(m_owner, WM_BATCH_PANEL_ROW, reinterpret_cast<WPARAM>(selected.front()), 0);
}
