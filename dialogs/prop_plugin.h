// Settings page "プラグイン": the plugin list of the registry, in call order,
// with add (optionally copying the library into the plugins folder), delete,
// move, information and the plugin's own settings dialog.
#pragma once
#include <string>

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

private:
    void OnAdd();
    void OnDelete();
    void OnUp() { Move(-1); }
    void OnDown() { Move(+1); }
    void OnShowInfo();
    void OnPluginSettings();

    void Move(int step);
    int RowCount() const { return m_list.Count(); }
    PluginRow Row(int index) const;
    void AppendRow(const PluginRow& row);
    // Probes the library; true with its row when it is a plugin this version uses.
    static bool ProbeRow(const char* path, PluginRow* row);

    CPluginHost* m_pHost = nullptr;
    std::string m_strPluginFolder;
    fw::ImageList m_imageList;
    BOOL m_bModified = FALSE;
    fw::CListView m_list;
};
