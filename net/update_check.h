// The check for a new version and for the maker's announcements, over HTTP on
// the user-interface thread. The main window holds the checker and takes part
// through IUpdateHost.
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

protected:
    ~IUpdateHost() = default;
};

enum UpdateMode : int { UPDATE_ALL = 0, UPDATE_VERSION_ONLY = 1, UPDATE_ANNOUNCEMENTS_ONLY = 2 };

// The checks of one run and their state: whether one is under way (its boxes
// let the timer and the tray menu in, which then start none) and whether the
// automatic check is done. Interactive checks report every outcome; the
// others show only the new-version question and new announcements.
class UpdateChecker {
public:
    // The main window's timer for the automatic check ticks this often.
    static constexpr UINT kTickMs = 60000;

    explicit UpdateChecker(IUpdateHost& host) : m_host(host) {}
    UpdateChecker(const UpdateChecker&) = delete;
    UpdateChecker& operator=(const UpdateChecker&) = delete;

    // At the start of the run: nothing under way, and the automatic check
    // done from the start when it is switched off (AutoUpdateCheckEx 0).
    void StartRun();
    // The timer's tick: the automatic check, until one has completed or
    // failed to connect.
    void Tick();
    // The tray's update check: the whole check, or once the automatic check is
    // done the version alone.
    void CheckNow();
    // The tray's announcements.
    void CheckAnnouncements() { Check(true, UPDATE_ANNOUNCEMENTS_ONLY); }

private:
    // True tells the automatic caller it may stop: after a completed check or a
    // failed connection. False when the check did not run (busy, or offline and
    // not interactive) or the version reply was an error page.
    bool Check(bool interactive, int mode);

    IUpdateHost& m_host;
    bool m_busy = false;
    bool m_autoDone = false;
};

}  // namespace net
