// The check for a new version and for the maker's announcements, over HTTP on
// the user-interface thread. The main window takes part through IUpdateHost.
#pragma once
#include <windows.h>

#include "framework/raii.h"

namespace net {

// What a check needs of the main window.
class IUpdateHost {
public:
    // Owner of the message boxes.
    virtual HWND UpdateOwner() = 0;
    // Around a request that holds this thread until the server answers: the
    // host takes out of other programs' input path whatever runs on this thread.
    virtual void BeginBlockingRequest() = 0;
    virtual void EndBlockingRequest() = 0;
    // The Setting key, opened without creating it (null when missing).
    virtual fw::RegKey OpenSettingKey() = 0;
    // The built-in home page, after a yes to the new-version question.
    virtual void OpenHomePage() = 0;
    // TRUE from the start of a check to its end.
    virtual BOOL& UpdateCheckBusy() = 0;
    // The automatic check is switched off or has succeeded.
    virtual BOOL AutoUpdateDone() = 0;

protected:
    ~IUpdateHost() = default;
};

enum UpdateMode : int { UPDATE_ALL = 0, UPDATE_VERSION_ONLY = 1, UPDATE_ANNOUNCEMENTS_ONLY = 2 };

// Interactive checks report every outcome; the others show only the
// new-version question and new announcements. TRUE tells the automatic caller
// it may stop: after a completed check or a failed connection. FALSE when the
// check did not run (busy, or offline and not interactive) or the version reply
// was an error page.
BOOL CheckForUpdates(IUpdateHost& host, BOOL interactive, int mode);

}  // namespace net
