// Settings page "プラグイン": the plugin list of the registry, in call order,
// with add (optionally copying the library into the plugins folder), delete,
// move, information and the plugin's own settings dialog. A plugin that hung a
// run is listed marked, never loaded here, and can be taken back in.
#pragma once
#include <string>
#include <vector>

#include "dialogs/plugin_rows.h"
#include "framework/list_view.h"
#include "framework/property_sheet.h"
#include "framework/raii.h"

class CPluginHost;

class CPropPlugin : public fw::CPropertyPage {
public:
    CPropPlugin();

    // Before each run: marks the page modified until it is first shown, so a
    // run that never shows it reloads the plugins.
    void Prepare(CPluginHost* host, const std::string& pluginFolder);
    BOOL Modified() const { return m_bModified; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code) override;
    bool OnNotify(UINT id, NMHDR& hdr, LRESULT& result) override;
    void OnDpiChanged(int dpi) override;

private:
    void OnAdd();
    void OnDelete();
    void OnUp() { Move(-1); }
    void OnDown() { Move(+1); }
    void OnShowInfo();
    void OnPluginSettings();

    void Move(int step);
    // A row of a plugin that hung a run, and the question whether to take it back in.
    bool IsStoppedRow(int index) const;
    void OfferTakeBack(int index);
    int RowCount() const { return m_list.Count(); }
    PluginRow Row(int index) const;
    void AppendRow(const PluginRow& row);
    // Probes the library (watched: its loading may never return); true with
    // its row when it is a plugin this version uses.
    bool ProbeRow(const char* path, PluginRow* row);
    // The image list of the rows' one image, at `dpi`.
    void MakeImagesAt(int dpi);

    CPluginHost* m_pHost = nullptr;
    std::string m_strPluginFolder;
    fw::ImageList m_imageList;
    BOOL m_bModified = FALSE;
    fw::CListView m_list;
    std::vector<std::string> m_stopped;    // paths of stopped rows, as listed
    std::vector<std::string> m_takenBack;  // their records go at OK
};
