#pragma once
// Where the app keeps its files: one home folder per installation. Process-wide and thread-safe;
// the executable's --home and the tests set it, otherwise it is $XDG_DATA_HOME/quillora or
// $HOME/.local/share/quillora.

#include <string>

namespace platform {

class AppPaths {
public:
    static std::string home();
    // An empty path puts back the default.
    static void setHome(const std::string& path);

    // Configuration files live here; created on demand.
    static std::string documentsDirectory();
    // The same folder's path, without making it (a read must leave nothing behind).
    static std::string documentsPath();
    // Downloaded images and other data that may be thrown away; created on demand.
    static std::string cachesDirectory();
    static std::string userDefaultsFile();
    static std::string keychainFile();
    // The app's own settings (hosts and keys), kept with mode 0600 by whoever writes it.
    static std::string settingsFile();

    static std::string defaultHome();
};

}  // namespace platform
