// One icon of a window in the notification area. The shell forgets its icons
// when it restarts and then broadcasts TaskbarCreatedMessage(): AddAgain()
// puts the icon back as it was.
#pragma once
#include <windows.h>

namespace fw {

class TrayIcon {
public:
    TrayIcon() = default;
    ~TrayIcon() { Delete(); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // The icon of `owner`, reporting to it with `callbackMessage`; the tip is
    // cut at 127 bytes.
    bool Add(HWND owner, UINT id, UINT callbackMessage, HICON icon, const char* tip);
    // After the shell's broadcast; nothing when the icon was never added or was deleted.
    bool AddAgain();
    void Delete();

    static UINT TaskbarCreatedMessage();

private:
    bool Send(DWORD message) const;

    HWND m_owner = nullptr;
    UINT m_id = 0;
    UINT m_callbackMessage = 0;
    HICON m_icon = nullptr;
    char m_tip[128] = {};
};

}  // namespace fw
