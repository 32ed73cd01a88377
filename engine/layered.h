// Layered-window primitives and the transparency rate (per cent, 0 faintest
// to 100 densest). The windows may belong to any process.
#pragma once
#include <windows.h>

// The faintest rate the slider popup and the batch panel apply: a release
// below it applies this one. The settings page and a window's settings dialog
// take the whole range, 0 to 100.
constexpr int kLowestRate = 5;

// Integer part of rate x 2.55 computed in double precision. Rates outside
// 0..100 are clamped first, so a hand-edited value cannot wrap around.
int RateToAlpha(int rate);
// Integer part of alpha x (the double nearest 100/255).
int AlphaToRate(int alpha);

int IsLayered(HWND hwnd);
// A window its program draws itself with UpdateLayeredWindow (per-pixel alpha:
// splash screens, widgets, overlays): layered, with no attributes to read.
// Attributes set on it or its style cleared make every later
// UpdateLayeredWindow of its program fail, so the engine leaves it as it is.
// A window layered through SetLayeredWindowAttributes, by this program or its
// own, has attributes; one between its style and its attributes has none yet,
// which the engine tells apart for its own changes (StatusChange::DrawsItself).
// Costs a second call only for a layered window.
bool IsPerPixelLayered(HWND hwnd);
// 100 for a window without the layered style or whose attributes cannot be read.
int GetLayeredRate(HWND hwnd);
// Always 1. layered == 1 sets the style, anything else clears it; the
// repaint follows only an explicit layered == 0 with noRedraw == 0. Changing
// the style makes the window's thread handle a message: a window whose thread
// does not answer within the bound is left unchanged: kAnswerBoundMs for the
// automatic changes, which are tried again later, kUserAnswerBoundMs for a
// user's command, which is not (a program busy for a moment still gets it).
constexpr UINT kAnswerBoundMs = 200;
constexpr UINT kUserAnswerBoundMs = 2000;
// The thread a change last found answering, and when. A program's many windows
// share one thread, and asking it before each of them lets it repaint in
// between: over many new windows that doubles the cost of the pass. A thread
// that answered within kAnsweredRecentlyMs is not asked again.
struct AnswerMemo {
    DWORD thread = 0;  // 0: none
    DWORD at = 0;
};
constexpr DWORD kAnsweredRecentlyMs = 50;
// memo: null asks every time (the restore at exit).
int SetLayered(HWND hwnd, int layered, int rate, int useColorKey, COLORREF colorKey, int noRedraw,
               UINT answerBoundMs = kAnswerBoundMs, AnswerMemo* memo = nullptr);
// Whether the window's thread takes a message within the bound (always true for the caller's own thread).
bool AnswersWithin(HWND hwnd, UINT boundMs, AnswerMemo* memo = nullptr);

// The two attribute functions, bound by name from user32 (null when missing).
using PFN_SetLayeredWindowAttributes = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
using PFN_GetLayeredWindowAttributes = BOOL(WINAPI*)(HWND, COLORREF*, BYTE*, DWORD*);
PFN_SetLayeredWindowAttributes BindSetLayeredWindowAttributes();
PFN_GetLayeredWindowAttributes BindGetLayeredWindowAttributes();
