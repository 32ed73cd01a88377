/*
 * Moves values between dialog controls and variables, in the direction the exchange object gives.
 * The first failure marks the exchange as failed, and every later step then returns at once, so
 * the variables after it keep their old values. A number goes through DDX_Int, which also notes
 * its control, and then through DDV_MinMaxInt, which reports a bad range on that noted control.
 */
#include "framework/data_exchange.h"

#include <commctrl.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "framework/app.h"

namespace fw {

const char kNotIntegerMessage[] = "整数を入力してください。";
const char kRangeMessageFormat[] = "%1 から %2 までの整数を入力してください。";

namespace {

bool g_bMessageOpen = false;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsRadioButton(HWND hwnd) {
    return (SendMessageA(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

}  // namespace

bool ValidationMessageOpen() { return g_bMessageOpen; }

void CDataExchange::Fail(int id, const char* message) {
    if (m_bFailed) return;
    m_bFailed = true;
    // The box pumps messages, so another exchange can fail while it is open; that one is marked as
    // failed but shows no second box.
    if (g_bMessageOpen) return;
    g_bMessageOpen = true;
    AppMessageBox(m_hDlg, message, MB_OK | MB_ICONEXCLAMATION);
    g_bMessageOpen = false;
    if (HWND control = Control(id)) {
        SetFocus(control);
        // Selects the whole entry, so typing replaces it.
        if (id == m_nLastEdit) SendMessageA(control, EM_SETSEL, 0, -1);
    }
}

bool ParseDialogInt(const char* text, int* value) {
    const char* p = text;
    while (IsBlank(*p)) ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    // A digit must follow the sign directly: "+ 5" and an empty text are refused here, where
    // strtoll alone would give 0.
    if (*p < '0' || *p > '9') return false;
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(start, &end, 10);
    // 2147483648 fits a long long and sets no ERANGE, so the int bounds are tested as well.
    if (errno == ERANGE || n < INT_MIN || n > INT_MAX) return false;
    while (IsBlank(*end)) ++end;
    // Anything but blanks after the digits refuses the text, as in "12a".
    if (*end) return false;
    *value = static_cast<int>(n);
    return true;
}

std::string FormatMessageArgs(const char* format, const std::string* args, int count) {
    std::string out;
    for (const char* p = format; *p; ++p) {
        // With two arguments "%2" is replaced and "%3" is copied as it stands. Inserted text is
        // not searched for further markers.
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && p[1] - '1' < count) {
            out += args[p[1] - '1'];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string RangeMessage(int minValue, int maxValue) {
    const std::string bounds[2] = {std::to_string(minValue), std::to_string(maxValue)};
    return FormatMessageArgs(kRangeMessageFormat, bounds, 2);
}

// 0 to 2 are the button states unchecked, checked and indeterminate; 7 shows as unchecked.
int CheckStateFor(int value) { return value >= 0 && value <= 2 ? value : BST_UNCHECKED; }

void DDX_Slider(CDataExchange& dx, int id, int& value) {
    if (dx.Failed()) return;
    HWND control = dx.Control(id);
    if (dx.Saving()) value = static_cast<int>(SendMessageA(control, TBM_GETPOS, 0, 0));
    else SendMessageA(control, TBM_SETPOS, TRUE, value);
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
    if (dx.Failed()) return;
    HWND control = dx.Control(id);
    if (dx.Saving()) value = static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
    else SendMessageA(control, BM_SETCHECK, CheckStateFor(value), 0);
}

void DDX_Radio(CDataExchange& dx, int id, int& index) {
    if (dx.Failed()) return;
    HWND control = dx.Control(id);
    // Stays -1 when no button of the group is checked; loading -1 clears them all.
    if (dx.Saving()) index = -1;
    int n = 0;
    for (HWND h = control; h; h = GetWindow(h, GW_HWNDNEXT)) {
        // The next control with WS_GROUP starts another group; the first one may carry the style
        // itself and is exempt.
        if (h != control && (GetWindowLongA(h, GWL_STYLE) & WS_GROUP)) break;
        // Other controls inside the group take no index: radio, label, radio gives 0 and 1.
        if (!IsRadioButton(h)) continue;
        if (dx.Saving()) {
            if (index < 0 && SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) index = n;
        } else {
            SendMessageA(h, BM_SETCHECK, n == index ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++n;
    }
}

void DDX_Int(CDataExchange& dx, int id, int& value) {
    if (dx.Failed()) return;
    dx.SetLastEdit(id);
    HWND control = dx.Control(id);
    if (!dx.Saving()) {
        // The longest value, -2147483648, needs 12 bytes with its terminator.
        char text[16];
        std::snprintf(text, sizeof(text), "%d", value);
        SetWindowTextA(control, text);
        return;
    }
    // GetWindowTextA counts the terminator in the size it is given, hence the extra byte.
    std::string text(GetWindowTextLengthA(control) + 1, '\0');
    GetWindowTextA(control, &text[0], static_cast<int>(text.size()));
    int parsed = 0;
    if (ParseDialogInt(text.c_str(), &parsed)) value = parsed;
    else dx.Fail(id, kNotIntegerMessage);
}

void DDV_MinMaxInt(CDataExchange& dx, int value, int minValue, int maxValue) {
    if (dx.Failed() || !dx.Saving()) return;
    // Must directly follow the DDX_Int of the value it checks, or the focus goes to another edit.
    if (value < minValue || value > maxValue) dx.Fail(dx.LastEdit(), RangeMessage(minValue, maxValue).c_str());
}

}  // namespace fw
