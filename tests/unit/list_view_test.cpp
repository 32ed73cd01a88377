#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>

#include "framework/common_controls.h"
#include "framework/list_view.h"

namespace {

class ListViewRows : public ::testing::Test {
protected:
    void SetUp() override {
        fw::InitCommonControlsOnce();
        parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, parent);
        list = fw::CListView(CreateWindowA(WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 300, 200, parent, nullptr,
                                           nullptr, nullptr));
        ASSERT_NE(nullptr, list.Hwnd());
        for (int col = 0; col < 3; ++col) list.InsertColumn(col, "h", 50);
        for (int row = 0; row < 3; ++row) {
            const std::string name = "row" + std::to_string(row);
            ASSERT_EQ(row, list.InsertRow(row, name.c_str(), row == 2 ? I_IMAGENONE : row, 100 + row));
            list.SetText(row, 1, (name + "b").c_str());
            list.SetText(row, 2, (name + "c").c_str());
        }
    }
    void TearDown() override { DestroyWindow(parent); }

    std::vector<std::string> Texts(int row) const {
        return {list.Text(row, 0), list.Text(row, 1), list.Text(row, 2)};
    }
    int Image(int row) const {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        SendMessageA(list.Hwnd(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    }

    HWND parent = nullptr;
    fw::CListView list;
};

TEST_F(ListViewRows, RowsReadBackAndSwapWhole) {
    EXPECT_EQ(3, list.Count());
    EXPECT_EQ((std::vector<std::string>{"row1", "row1b", "row1c"}), Texts(1));
    EXPECT_EQ(101, list.Data(1));
    EXPECT_EQ("", list.Text(3, 0)) << "no such row";
    EXPECT_EQ("", list.Text(-1, 0));

    const std::string longText(3000, 'x');
    list.SetText(0, 2, longText.c_str());
    EXPECT_EQ(longText, list.Text(0, 2)) << "longer than the first buffer";

    list.SwapRows(2, 1);
    EXPECT_EQ((std::vector<std::string>{"row2", "row2b", "row2c"}), Texts(1));
    EXPECT_EQ((std::vector<std::string>{"row1", "row1b", "row1c"}), Texts(2));
    EXPECT_EQ(102, list.Data(1));
    EXPECT_EQ(101, list.Data(2));
    EXPECT_EQ(I_IMAGENONE, Image(1));
    EXPECT_EQ(1, Image(2));

    list.SwapRows(0, 3);  // past the end
    list.SwapRows(-1, 0);
    EXPECT_EQ("row0", list.Text(0, 0));
    EXPECT_EQ(100, list.Data(0));
}

TEST_F(ListViewRows, SelectTakesOneRowAndSelectedRowsListsAll) {
    EXPECT_EQ(-1, list.Selected());
    EXPECT_TRUE(list.SelectedRows().empty());
    list.Select(2);
    list.Select(1);
    EXPECT_EQ(std::vector<int>{1}, list.SelectedRows()) << "the earlier selection is cleared";
    EXPECT_EQ(1, list.Selected());
    EXPECT_EQ(LVIS_FOCUSED, SendMessageA(list.Hwnd(), LVM_GETITEMSTATE, 1, LVIS_FOCUSED));

    LVITEMA state = {};
    state.stateMask = state.state = LVIS_SELECTED;
    SendMessageA(list.Hwnd(), LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ((std::vector<int>{1, 2}), list.SelectedRows());

    list.DeleteRow(1);
    EXPECT_EQ(std::vector<int>{1}, list.SelectedRows()) << "the rows after it move up";
    list.DeleteAll();
    EXPECT_EQ(0, list.Count());
}

}  // namespace
