// Where the toolkit keeps its settings: in memory only when no session bus can be reached, so that a
// desktop keeps its own and a bare display (a root shell beside Xvfb) prints no failure to reach one;
// a backend someone chose stays theirs.

#include "platform/window/ToolkitSettings.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/fixture/TemporaryHome.h"
#include "tests/window/SavedVariable.h"
#include "platform/UsingPlatform.h"

namespace {

class ToolkitSettingsTest : public ::testing::Test {
protected:
    // A folder with a listening socket named "bus", as a user session's runtime folder holds it.
    std::string runtimeWithBus() {
        const std::string folder = home.path() + "/run-bus";
        std::filesystem::create_directories(folder);
        bus_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = folder + "/bus";
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(bus_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
        return folder;
    }
    // A folder whose "bus" is a plain file, no socket.
    std::string runtimeWithFile() {
        const std::string folder = home.path() + "/run-file";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/bus") << "";
        return folder;
    }
    // A folder of programs holding an executable dbus-launch, or nothing.
    std::string programs(bool withLauncher) {
        const std::string folder = home.path() + (withLauncher ? "/bin-launcher" : "/bin-empty");
        std::filesystem::create_directories(folder);
        if (withLauncher) {
            std::ofstream(folder + "/dbus-launch") << "#!/bin/sh\n";
            std::filesystem::permissions(folder + "/dbus-launch", std::filesystem::perms::owner_all);
        }
        return folder;
    }
    ~ToolkitSettingsTest() override {
        if (bus_ >= 0) ::close(bus_);
    }

    TemporaryHome home;
    int bus_ = -1;
    const SavedVariable address{"DBUS_SESSION_BUS_ADDRESS"};
    const SavedVariable runtime{"XDG_RUNTIME_DIR"};
    const SavedVariable path{"PATH"};
    const SavedVariable backend{"GSETTINGS_BACKEND"};
};

// Sets `name` to `value`, or unsets it when `value` is empty. The test runs no other thread.
void set(const char* name, const std::string& value) {
    if (value.empty()) ::unsetenv(name);    // NOLINT(concurrency-mt-unsafe)
    else ::setenv(name, value.c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
}

std::string variable(const char* name) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
    return value ? value : "";
}

TEST_F(ToolkitSettingsTest, OnlyWithoutAnyWayToASessionBusAreTheSettingsKeptInMemory) {
    struct Case {
        const char* what;
        std::string address, runtime;
        bool launcher;
        bool reachable;
    };
    const Case cases[] = {
        {"the bus's address given", "unix:path=/nowhere", "", false, true},
        {"the runtime folder's bus socket", "", runtimeWithBus(), false, true},
        {"dbus-launch to find or start one", "", "", true, true},
        {"a runtime folder whose bus is no socket", "", runtimeWithFile(), false, false},
        {"nothing at all", "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("DBUS_SESSION_BUS_ADDRESS", c.address);
        set("XDG_RUNTIME_DIR", c.runtime);
        set("PATH", programs(c.launcher));
        set("GSETTINGS_BACKEND", "");
        ToolkitSettings::keepInMemoryWithoutBus();
        EXPECT_EQ(variable("GSETTINGS_BACKEND"), c.reachable ? "" : "memory");
    }
}

TEST_F(ToolkitSettingsTest, ABackendSomeoneChoseStays) {
    set("DBUS_SESSION_BUS_ADDRESS", "");
    set("XDG_RUNTIME_DIR", "");
    set("PATH", programs(false));
    set("GSETTINGS_BACKEND", "keyfile");
    ToolkitSettings::keepInMemoryWithoutBus();
    EXPECT_EQ(variable("GSETTINGS_BACKEND"), "keyfile");
}

}  // namespace
