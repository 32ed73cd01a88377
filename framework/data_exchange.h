// Dialog data exchange: moving values between a dialog's controls and its
// plain int members. CDialog::UpdateData(FALSE) writes the members into the
// controls, UpdateData(TRUE) reads and validates them; a derived dialog lists
// its controls once, in DoDataExchange, and the same list serves both ways.
//
// A failed validation shows its message (caption: the application title),
// puts the focus back on the control and stops the exchange: the members
// read after the failing control keep their values and UpdateData returns
// FALSE. While such a message is open, further reads fail at once without a
// second message, so a focus change caused by the box itself (EN_KILLFOCUS)
// cannot stack boxes.
#pragma once
#include <windows.h>
#include <string>

namespace fw {

class CDataExchange {
public:
    CDataExchange(HWND dialog, bool saveAndValidate) : m_hDlg(dialog), m_bSave(saveAndValidate) {}

    HWND Dialog() const { return m_hDlg; }
    HWND Control(int id) const { return GetDlgItem(m_hDlg, id); }
    // True when reading the controls into the members.
    bool Saving() const { return m_bSave; }
    bool Failed() const { return m_bFailed; }
    // The edit control a following range check applies to (0: none).
    int LastEdit() const { return m_nLastEdit; }
    void SetLastEdit(int id) { m_nLastEdit = id; }
    // Shows the message, focuses the control (selecting an edit's text) and stops the exchange.
    void Fail(int id, const char* message);

private:
    HWND m_hDlg;
    bool m_bSave;
    bool m_bFailed = false;
    int m_nLastEdit = 0;
};

// True while a validation message is shown.
bool ValidationMessageOpen();

// Track bar position.
void DDX_Slider(CDataExchange& dx, int id, int& value);
// Check box state: 0, 1 or 2 (indeterminate); other member values show unchecked.
void DDX_Check(CDataExchange& dx, int id, int& value);
// The group of radio buttons starting at id (up to the next WS_GROUP control):
// index of the checked button from 0, -1 when none is checked.
void DDX_Radio(CDataExchange& dx, int id, int& index);
// Edit text as a decimal integer; text that is no integer fails with kNotIntegerMessage.
void DDX_Int(CDataExchange& dx, int id, int& value);
// Range check of the value just read by DDX_Int; outside fails with RangeMessage.
void DDV_MinMaxInt(CDataExchange& dx, int value, int minValue, int maxValue);

// --- the pure parts ---
extern const char kNotIntegerMessage[];   // "整数を入力してください。"
extern const char kRangeMessageFormat[];  // "%1 から %2 までの整数を入力してください。"

// Optional blanks, an optional sign, decimal digits, optional blanks; the value must fit an int.
bool ParseDialogInt(const char* text, int* value);
// kRangeMessageFormat with %1 and %2 replaced by the bounds.
std::string RangeMessage(int minValue, int maxValue);
// %1 .. %9 replaced by args[0] .. args[8]; other characters kept as they are.
std::string FormatMessageArgs(const char* format, const std::string* args, int count);
// What a check box shows for a member value.
int CheckStateFor(int value);

}  // namespace fw
