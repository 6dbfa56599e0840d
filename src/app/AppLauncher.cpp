/*
 * Prepares and starts the app from launcher settings. checkSettings() applies the home folder,
 * checks that files can be written there and checks that an API host is known. launch() sets up
 * the platform, registers every area's screens, then builds the AppDelegate from the merged
 * settings and sends the launch. appSettings() layers the command-line API host over the loaded
 * settings. preparePlatform() applies home, screen size, the location behaviour and, for scripted
 * runs, a manual clock.
 */
#include "app/AppLauncher.h"

#include <unistd.h>

#include <filesystem>

#include "account/AccountScreens.h"
#include "catalogue/CatalogueScreens.h"
#include "catalogue/TestScreens.h"
#include "core/AppDelegate.h"
#include "home/HomeScreens.h"
#include "practice/PracticeScreens.h"
#include "review/ReviewScreens.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationError.h"
#include "platform/services/LocationService.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/UsingPlatform.h"

namespace {

// Returns a message describing the first problem found, or nullopt when the home is usable.
std::optional<std::string> homeProblem(const std::string& home) {
    std::error_code error;
    // An existing home that is a regular file is refused before any folder is made.
    if (std::filesystem::exists(home, error) && !std::filesystem::is_directory(home, error))
        return "the app home " + home + " is a file, not a folder";
    if (!AtomicFile::makeDirectories(home)) return "cannot make the app home folder " + home;
    // A real write tells it; permission bits do not (root, read-only mounts).
    std::string probe = home + "/.write-test-XXXXXX";
    // mkstemp fills in the X's with a unique name and creates the file. It is closed and removed
    // at once, so the check leaves nothing behind.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return "cannot write in the app home " + home + ": nothing would be stored";
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

}  // namespace

std::optional<std::string> AppLauncher::checkSettings() const {
    // The home is set before it is checked, so the check covers the folder the app will actually
    // use.
    if (settings_.home) AppPaths::setHome(*settings_.home);
    if (auto problem = homeProblem(AppPaths::home())) return problem;
    // The merged settings are checked, so the host may come from the command line, the settings
    // file or the environment.
    if (appSettings().apiHost().empty())
        return "no API host: give --api URL (or api_host in the app home's settings.plist, or " +
               AppSettings::environmentName(AppSettings::kApiHost) + ")";
    return std::nullopt;
}

void AppLauncher::launch() {
    preparePlatform();
    registerHomeScreens();
    registerTestScreens();
    registerCatalogueScreens();
    registerPracticeScreens();
    registerReviewScreens();
    registerAccountScreens();

    // Screens are registered before the delegate exists and the launch is sent.
    delegate_ = std::make_shared<AppDelegate>(appSettings());
    Application::shared().setDelegate(delegate_);
    Application::shared().sendLaunch();
}

AppSettings AppLauncher::appSettings() const {
    AppSettings settings = AppSettings::load();
    // A command-line API host overrides whatever the loaded settings hold.
    if (settings_.apiHost) settings.set(AppSettings::kApiHost, *settings_.apiHost);
    return settings;
}

void AppLauncher::preparePlatform() {
    if (settings_.home) AppPaths::setHome(*settings_.home);
    if (settings_.screenSize) Screen::main().setSize(*settings_.screenSize);

    // A failing location takes precedence over a location script.
    if (settings_.locationFails()) LocationService::shared().setFailure(LocationError::LocationUnknown);
    else if (settings_.location) LocationService::shared().setScript(*settings_.location);

    // A script moves time itself; the clock starts at the real time so that dates on screen are today's.
    if (settings_.script) RunLoop::main().setClock(std::make_shared<ManualClock>(RealClock().now()));
}
