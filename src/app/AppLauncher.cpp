#include "app/AppLauncher.h"

#include "account/AccountScreens.h"
#include "core/AppDelegate.h"
#include "home/HomeScreens.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationError.h"
#include "platform/services/LocationService.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

void AppLauncher::launch() {
    preparePlatform();
    registerHomeScreens();
    registerAccountScreens();

    delegate_ = std::make_shared<AppDelegate>(appSettings());
    Application::shared().setDelegate(delegate_);
    Application::shared().sendLaunch();
}

AppSettings AppLauncher::appSettings() const {
    AppSettings settings = AppSettings::load();
    if (settings_.apiHost) settings.set(AppSettings::kApiHost, *settings_.apiHost);
    return settings;
}

void AppLauncher::preparePlatform() {
    if (settings_.home) AppPaths::setHome(*settings_.home);
    if (settings_.screenSize) Screen::main().setSize(*settings_.screenSize);

    if (settings_.locationFails())
        LocationService::shared().setFailure(LocationError::LocationUnknown);
    else if (settings_.location)
        LocationService::shared().setScript(*settings_.location);

    // A script moves time itself; the clock starts at the real time so that dates on screen are today's.
    if (settings_.script) RunLoop::main().setClock(std::make_shared<ManualClock>(RealClock().now()));
}
