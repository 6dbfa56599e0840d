#include "platform/window/ToolkitSettings.h"

#include <glib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace platform {

namespace {

const char* variable(const char* name) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread runs
    return value && *value ? value : nullptr;
}

}  // namespace

void ToolkitSettings::keepInMemoryWithoutBus() {
    if (variable("GSETTINGS_BACKEND") || sessionBusReachable()) return;
    ::setenv("GSETTINGS_BACKEND", "memory", 1);  // NOLINT(concurrency-mt-unsafe): no thread runs yet
}

bool ToolkitSettings::sessionBusReachable() {
    if (variable("DBUS_SESSION_BUS_ADDRESS")) return true;
    // Where GLib looks next, as systemd's user session puts it.
    if (const char* runtime = variable("XDG_RUNTIME_DIR")) {
        struct stat bus {};
        if (::stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode)) return true;
    }
    // Then GLib asks dbus-launch for the display's bus, which it starts when there is none.
    gchar* launcher = g_find_program_in_path("dbus-launch");
    const bool found = launcher != nullptr;
    g_free(launcher);
    return found;
}

}  // namespace platform
