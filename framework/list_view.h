// A list-view control in report view, by its rows: a handle wrapper that owns
// nothing (the dialog owns the control, the caller its image list).
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>

namespace fw {

class CListView {
public:
    explicit CListView(HWND list = nullptr) : m_hWnd(list) {}

    HWND Hwnd() const { return m_hWnd; }

    void AddExtendedStyle(DWORD style);
    void InsertColumn(int column, const char* heading, int width);
    void SetImageList(HIMAGELIST images);

    int Count() const;
    // The new row's index, or -1 when the list refused it. `image` may be I_IMAGENONE.
    int InsertRow(int row, const char* text, int image, LPARAM data = 0);
    void SetText(int row, int column, const char* text);
    // Empty for a row or column that is not there.
    std::string Text(int row, int column) const;
    LPARAM Data(int row) const;
    // Texts of every column, image and data change places; selection stays with the positions.
    void SwapRows(int a, int b);
    void DeleteRow(int row);
    void DeleteAll();

    // The first selected row, -1 for none.
    int Selected() const;
    std::vector<int> SelectedRows() const;
    // `row` alone selected, and focused.
    void Select(int row);

private:
    int ColumnCount() const;

    HWND m_hWnd;
};

}  // namespace fw
