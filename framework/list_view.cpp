#include "framework/list_view.h"

#include <utility>

namespace fw {

namespace {

// Longest column text read back; the texts the program lists stay far below it.
const int kMaxTextBuffer = 32768;

LRESULT Send(HWND list, UINT msg, WPARAM wParam, const void* lParam) {
    return SendMessageA(list, msg, wParam, reinterpret_cast<LPARAM>(lParam));
}

}  // namespace

void CListView::AddExtendedStyle(DWORD style) {
    const DWORD ex = static_cast<DWORD>(SendMessageA(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    SendMessageA(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, ex | style);
}

void CListView::InsertColumn(int column, const char* heading, int width) {
    LVCOLUMNA col = {};
    col.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    col.fmt = LVCFMT_LEFT;
    col.cx = width;
    col.pszText = const_cast<char*>(heading);
    col.iSubItem = column;
    Send(m_hWnd, LVM_INSERTCOLUMNA, column, &col);
}

void CListView::SetImageList(HIMAGELIST images) { Send(m_hWnd, LVM_SETIMAGELIST, LVSIL_SMALL, images); }

int CListView::Count() const { return static_cast<int>(SendMessageA(m_hWnd, LVM_GETITEMCOUNT, 0, 0)); }

int CListView::ColumnCount() const {
    HWND header = reinterpret_cast<HWND>(SendMessageA(m_hWnd, LVM_GETHEADER, 0, 0));
    const int n = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    return n > 0 ? n : 1;
}

int CListView::InsertRow(int row, const char* text, int image, LPARAM data) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<char*>(text);
    item.iImage = image;
    item.lParam = data;
    return static_cast<int>(Send(m_hWnd, LVM_INSERTITEMA, 0, &item));
}

void CListView::SetText(int row, int column, const char* text) {
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    Send(m_hWnd, LVM_SETITEMTEXTA, row, &item);
}

std::string CListView::Text(int row, int column) const {
    if (row < 0) return std::string();
    // The list copies at most the buffer's size less one: a full buffer may have cut the text.
    for (int size = 1024;; size *= 2) {
        std::vector<char> buf(size, '\0');
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = buf.data();
        item.cchTextMax = size;
        const int copied = static_cast<int>(Send(m_hWnd, LVM_GETITEMTEXTA, row, &item));
        if (copied < size - 1 || size >= kMaxTextBuffer) return std::string(buf.data());
    }
}

LPARAM CListView::Data(int row) const {
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return Send(m_hWnd, LVM_GETITEMA, 0, &item) ? item.lParam : 0;
}

void CListView::SwapRows(int a, int b) {
    const int n = Count();
    if (a < 0 || b < 0 || a >= n || b >= n || a == b) return;
    LVITEMA rows[2] = {};
    for (int i = 0; i < 2; ++i) {
        rows[i].mask = LVIF_IMAGE | LVIF_PARAM;
        rows[i].iItem = i == 0 ? a : b;
        Send(m_hWnd, LVM_GETITEMA, 0, &rows[i]);
    }
    for (int col = 0, columns = ColumnCount(); col < columns; ++col) {
        const std::string textA = Text(a, col), textB = Text(b, col);
        SetText(a, col, textB.c_str());
        SetText(b, col, textA.c_str());
    }
    std::swap(rows[0].iItem, rows[1].iItem);
    for (const LVITEMA& row : rows) Send(m_hWnd, LVM_SETITEMA, 0, &row);
}

void CListView::DeleteRow(int row) { SendMessageA(m_hWnd, LVM_DELETEITEM, row, 0); }

void CListView::DeleteAll() { SendMessageA(m_hWnd, LVM_DELETEALLITEMS, 0, 0); }

int CListView::Selected() const {
    return static_cast<int>(SendMessageA(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::vector<int> CListView::SelectedRows() const {
    std::vector<int> rows;
    for (int row = -1; (row = static_cast<int>(SendMessageA(m_hWnd, LVM_GETNEXTITEM, row, LVNI_SELECTED))) >= 0;)
        rows.push_back(row);
    return rows;
}

void CListView::Select(int row) {
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    Send(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), &state);
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    Send(m_hWnd, LVM_SETITEMSTATE, row, &state);
}

}  // namespace fw
