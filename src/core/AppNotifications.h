#pragma once
// The names of the notifications the app posts and observes, each written once, here.

class AppNotifications {
public:
    // A start-up step is done; the launch chooser acts on the third (the first-launch guide adds one).
    static constexpr const char* kLoadSuccess = "loadsuccess";
    // A start-up step failed with nothing stored to fall back on; object: the step's API function name.
    static constexpr const char* kLoadFail = "loadfail";
    // The chooser's retry: the start-up chain reruns the step its object names.
    static constexpr const char* kAppReloadData = "appreloadData";
    // A location fix ended, well or not.
    static constexpr const char* kUpdateCity = "updateCity";
    // The user record changed.
    static constexpr const char* kUpdateSub = "updatesub";
    // A guest completed the account: screens re-read the stored user record, or fetch it again.
    static constexpr const char* kReloadUser = "reloaduser";
    // The rating prompt's "suggestions" choice: home opens the feedback page.
    static constexpr const char* kTcNotify = "tcnotify";
    // A note was saved.
    static constexpr const char* kWriteNotesSuccess = "writenotessuccess";
    // A guest signed in to an existing account or completed the account; the stored record is new.
    static constexpr const char* kOldLogin = "oldlogin";
    // Logout; nothing observes it.
    static constexpr const char* kShowLogin = "showLogin";
};
