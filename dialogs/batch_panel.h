// The batch change panel: the windows the engine may change, with their
// icons, beside a slider whose release sets the rate of every selected one.
// The list is a snapshot, rebuilt by its refresh button or a new opening. It
// fills in slices on a timer, so the thread it shares with the main window
// keeps answering however many windows there are.
#pragma once
#include <windows.h>
#include <vector>

#include "engine/record_cache.h"
#include "framework/dialog.h"
#include "framework/list_view.h"
#include "framework/raii.h"

class CEngine;

// Each icon query of the list waits at most this long for the window.
#define BATCH_ICON_TIMEOUT_MS 300
// A slice of the fill adds rows until this much time has gone (a window that
// does not answer its icon query costs one wait on top).
#define BATCH_FILL_SLICE_MS 50
// Sent to the panel's owner when a row is double-clicked, wParam the row's
// window: the owner runs the window command that opens its settings dialog.
#define WM_BATCH_PANEL_ROW (WM_USER + 12)

class CBatchPanelDlg : public fw::CDialog {
public:
    CBatchPanelDlg();
    ~CBatchPanelDlg() override;

    // Modeless, owned by `owner`, which is told of a row double-clicked; the list fills from the message loop,
    // beginning at once, in slices that leave the thread free in between. The position of the
    // slider is what it held when the last panel went.
    BOOL Create(CEngine& engine, HWND owner);

    // Row i stands for element i.
    const std::vector<HWND>& Windows() const { return m_arrWindows; }
    // Whether windows of the snapshot are still to be looked at.
    bool Filling() const { return m_snapshotDue || m_nextCandidate < m_candidates.size(); }

protected:
    void DoDataExchange(fw::CDataExchange& dx) override;
    bool OnCommand(UINT id, UINT code) override;
    bool OnNotify(UINT id, NMHDR& hdr, LRESULT& result) override;
    bool OnSliderReleased(UINT control) override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDpiChanged(int dpi) override;

private:
    static BOOL CALLBACK AddCandidate(HWND hwnd, LPARAM self);
    // Starts over from a new snapshot of the windows, front to back.
    void FillList();
    void FillSlice();
    void StopFill();
    // False when the fill was restarted or stopped while the window's icon
    // query let other messages in: the caller must then touch nothing.
    bool AddPanelWindow(HWND hwnd, unsigned fill);
    void OnRefresh() { FillList(); }
    void OnItemChanged();
    void OnDblClkList();
    fw::CListView List() const;
    std::vector<HWND> SelectedWindows() const;

    CEngine* m_engine = nullptr;
    HWND m_owner = nullptr;
    std::vector<HWND> m_arrWindows;
    // The snapshot being listed and the next window of it to look at.
    std::vector<HWND> m_candidates;
    size_t m_nextCandidate = 0;
    bool m_snapshotDue = false;
    // Records read during this fill, once for the windows that share one.
    RecordCache m_records;
    // Counts fills started and stopped, so a slice can tell its fill still stands.
    unsigned m_fill = 0;
    // Holds the icons of the rows now listed, at the small-icon size of the
    // dialog's DPI; made anew at every fill and at a change of DPI.
    fw::ImageList m_imageList;
    int m_nPos = 0;
};
