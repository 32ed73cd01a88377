// What the plugin list page shows and stores, as plain values: one row per
// listed library, the texts of its boxes, where a copied library goes.
#pragma once
#include <string>

#include "sdk/lumo_plugin.h"

#define PLUGIN_LIST_MAX_ROWS 10

// The list's columns; only the name is visible, the others hold the row's data.
enum PluginColumn { COL_NAME, COL_PATH, COL_ID, COL_VERSION, COL_AUTHOR, COL_DESCRIPTION, COL_COUNT };

struct PluginRow {
    std::string text[COL_COUNT];
};

// A plugin's texts end at their buffers' ends even when it left out the zero.
PluginRow RowFromInfo(const char* path, const PluginInfo& info);

// The row of a plugin that hung a run: its file name, marked, and its path;
// nothing is read from the library.
PluginRow StoppedRow(const std::string& path);
// The question before such a plugin is taken back in.
extern const char kTakeBackQuestion[];

// The information box of a row.
std::string InfoCaption(const PluginRow& row);
std::string InfoText(const PluginRow& row);

// folder + "\" + the chosen file's own name (never a folder part of it);
// empty when the path names no file.
std::string CopyDestination(const std::string& folder, const char* chosenPath);

// The row that ↑ (step -1) or ↓ (step +1) exchanges the selected row with, or -1
// when nothing moves (no selection, first row up, last row down).
int MoveTarget(int selected, int count, int step);
