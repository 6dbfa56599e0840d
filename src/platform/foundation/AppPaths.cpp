/*
 * Resolves the app's home folder and the files and folders kept under it. The chosen home lives in
 * a function-local static string guarded by a function-local mutex; home() fills it from
 * defaultHome() on first use, and setHome() replaces it. The folder getters create their folder on
 * every call, while the file getters only build paths.
 */
#include "platform/foundation/AppPaths.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

#include "platform/foundation/AtomicFile.h"

namespace platform {

namespace {

// Function-local statics are built on first call, so they exist however early another static calls
// in.
std::mutex& homeMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& homeSetting() {
    static std::string setting;
    return setting;
}

std::string folderUnderHome(const char* name) {
    std::string folder = AppPaths::home() + "/" + name;
    AtomicFile::makeDirectories(folder);
    return folder;
}

}  // namespace

std::string AppPaths::defaultHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only when it is an absolute path; a relative or empty value falls
    // through to HOME.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/quillora";
    const char* userHome = std::getenv("HOME");
    std::string base = userHome && userHome[0] ? userHome : "";
    if (base.empty()) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        char buffer[4096];
        // When HOME is unset or empty, the password entry for the real user id supplies the home;
        // a failed lookup, or one needing more than the 4096-byte buffer, leaves base empty.
        if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) {
            base = found->pw_dir;
        }
    }
    if (base.empty()) base = "/tmp";
    return base + "/.local/share/quillora";
}

std::string AppPaths::home() {
    std::lock_guard lock(homeMutex());
    // An empty setting means no home has been chosen yet, so the default is worked out under the
    // lock on first use.
    if (homeSetting().empty()) homeSetting() = defaultHome();
    return homeSetting();
}

void AppPaths::setHome(const std::string& path) {
    // The default is computed before the lock is taken; trailing slashes are trimmed but a lone
    // "/" is kept, so "/data//" becomes "/data".
    std::string chosen = path.empty() ? defaultHome() : path;
    while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    std::lock_guard lock(homeMutex());
    homeSetting() = chosen;
}

std::string AppPaths::documentsDirectory() {
    std::string folder = documentsPath();
    AtomicFile::makeDirectories(folder);
    return folder;
}

std::string AppPaths::documentsPath() { return home() + "/Documents"; }

std::string AppPaths::cachesDirectory() { return folderUnderHome("Caches"); }

std::string AppPaths::userDefaultsFile() { return home() + "/UserDefaults.plist"; }

std::string AppPaths::keychainFile() { return home() + "/Keychain.plist"; }

std::string AppPaths::settingsFile() { return home() + "/settings.plist"; }

}  // namespace platform
