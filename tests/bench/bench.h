// The benchmark's parts and the one table they fill: each figure, its floor
// where it has one, the ratio, and a note on what went into it.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace bench {

inline const char kPanelCaption[] = "まとめて変更パネル";
// From a fresh tray menu to the panel's item: 終了, バージョン情報, その他, 設定, then
// the panel above the separator (Enter chooses it).
inline const std::vector<UINT> kToPanelItem = {VK_END, VK_UP, VK_UP, VK_UP, VK_UP};

struct Row {
    std::string figure;
    std::string value;
    std::string floor;  // empty: no floor
    std::string ratio;
    std::string note;
};
using Table = std::vector<Row>;

std::string Format(const char* fmt, ...);
// The performance counter in microseconds.
double NowUs();
// The ratio of two figures, or "-" when the floor is zero.
std::string Ratio(double value, double floor);

// One scan tick over 10, 50 and 200 handled windows of another process, and
// over 50 with a plugin loaded, against the floor pass; false on a failed set-up.
bool ScanRows(Table* table);
// The first tick over 2,000 new windows against its bare style changes and record reads.
bool FirstPassRows(Table* table);
// lumo.exe at rest over 30, 300 and 2,000 handled translucent windows of
// another program against the floor poller and a bare timer, and its 64-bit
// hook host meanwhile.
bool IdleRows(Table* table);
// lumo.exe at rest over visible handled windows and many hidden ones against the bare poller (idle_hidden.cpp).
bool HiddenIdleRows(Table* table, const std::string& before);
// What 1,000 menu showings and dialog openings leave in lumo.exe with 30
// handled windows (the counts divided by `divisor`).
bool GrowthRows(Table* table, int divisor = 1);
// The time from a 32-bit and a 64-bit program's SendInput move to its
// WM_MOUSEMOVE, p50 and p99, with lumo.exe running (idle, under a plugin's
// scan passes, its thread stopped; from its folder and from copies without
// one hook library) against no lumo.exe just before.
bool InputLatencyRows(Table* table);

// The longest lumo's main window goes without answering, and how long the work
// takes: the start over 2,000 new windows, the tray menu over 300, the batch
// panel's fill and refresh over 2,000.
bool ResponsivenessRows(Table* table);

}  // namespace bench
