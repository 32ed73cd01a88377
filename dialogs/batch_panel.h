// The batch change panel: the windows the engine may change, with their
// icons, beside a slider whose release sets the rate of every selected one.
// The list is a snapshot, rebuilt by its refresh button or a new opening.
#pragma once
#include <windows.h>
#include <vector>

#include "framework/dialog.h"
#include "framework/list_view.h"
#include "framework/raii.h"

class CEngine;

// Each icon query of the list waits at most this long for the window.
#define BATCH_ICON_TIMEOUT_MS 300

class CBatchPanelDlg : public fw::CDialog {
public:
    CBatchPanelDlg();
    ~CBatchPanelDlg() override;

    // Modeless, owned by `owner`, the list filled at once. The position of
    // the slider is what it held when the last panel went.
    BOOL Create(CEngine& engine, HWND owner);

    // Row i stands for element i.
    const std::vector<HWND>& Windows() const { return m_arrWindows; }

protected:
    void DoDataExchange(fw::CDataExchange& dx) override;
    bool OnCommand(UINT id, UINT code) override;
    bool OnNotify(UINT id, NMHDR& hdr, LRESULT& result) override;
    bool OnSliderReleased(UINT control) override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    static BOOL CALLBACK AddPanelWindow(HWND hwnd, LPARAM self);
    void FillList();
    void OnRefresh() { FillList(); }
    void OnItemChanged();
    void OnDblClkList();
    fw::CListView List() const;
    std::vector<HWND> SelectedWindows() const;

    CEngine* m_engine = nullptr;
    std::vector<HWND> m_arrWindows;
    // Holds the icons of the rows now listed; made anew at every fill.
    fw::ImageList m_imageList;
    int m_nPos = 0;
};
