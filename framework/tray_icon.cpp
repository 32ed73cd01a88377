/*
 * Keeps what describes a notification icon, so that the same icon can be registered again later.
 * Add() stores the fields and Send() builds the shell's record from them; a non-null m_owner marks
 * that there is something to resend or delete.
 */
#include "framework/tray_icon.h"

#include <cstddef>
#include <cstring>
#include <shellapi.h>

namespace fw {

namespace {
// The version-2 record: the shell of every supported system accepts it.
constexpr DWORD kTrayRecordSize = offsetof(NOTIFYICONDATAA, dwInfoFlags) + sizeof(DWORD);
// With 4-byte handles: 24 bytes up to the tip, 128 tip, 8 state, 256 info, 4 time-out, 64 title, 4
// flags.
static_assert(kTrayRecordSize == 488, "version-2 notification icon record");
}  // namespace

bool TrayIcon::Add(HWND owner, UINT id, UINT callbackMessage, HICON icon, const char* tip) {
    m_owner = owner;
    m_id = id;
    m_callbackMessage = callbackMessage;
    // Only the handle is kept, so the icon must stay valid for AddAgain().
    m_icon = icon;
    lstrcpynA(m_tip, tip ? tip : "", sizeof(m_tip));
    return Send(NIM_ADD);
}

bool TrayIcon::AddAgain() { return m_owner && Send(NIM_ADD); }

void TrayIcon::Delete() {
    if (!m_owner) return;
    Send(NIM_DELETE);
    m_owner = nullptr;
}

UINT TrayIcon::TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

bool TrayIcon::Send(DWORD message) const {
    NOTIFYICONDATAA data;
    std::memset(&data, 0, sizeof(data));
    data.cbSize = kTrayRecordSize;
    data.hWnd = m_owner;
    data.uID = m_id;
    // Window and id alone identify the icon to delete.
    if (message != NIM_DELETE) {
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = m_callbackMessage;
        data.hIcon = m_icon;
        lstrcpynA(data.szTip, m_tip, sizeof(m_tip));
    }
    return Shell_NotifyIconA(message, &data) != FALSE;
}

}  // namespace fw
