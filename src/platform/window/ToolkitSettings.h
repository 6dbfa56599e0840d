#pragma once
// Where the toolkit keeps its settings (the file chooser's folder, size and columns). On a desktop that
// is the desktop's settings service, reached over the session bus. Without a bus every write tries to
// start one and prints its failure, tens of lines each time the file chooser is used, and nothing is
// kept anyway: there the settings live in memory for the run.

namespace platform {

class ToolkitSettings {
public:
    // Keeps the settings in memory when no session bus can be reached and no backend was chosen
    // (GSETTINGS_BACKEND). Before GTK starts and before any thread: it sets the environment.
    static void keepInMemoryWithoutBus();

private:
    // Whether a session bus can be reached: its address is given, the user's runtime folder holds its
    // socket, or dbus-launch is there to find or start one for the display.
    static bool sessionBusReachable();
};

}  // namespace platform
