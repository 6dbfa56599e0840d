#pragma once
// Sets the platform up as the command line asks (app home, screen size, what the location stand-in
// reports, and in scripted mode the manual clock), registers the screens and runs the launch with
// AppDelegate as the application's delegate. The launcher keeps the delegate, which the application
// holds only weakly.

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLineSettings.h"
#include "core/AppSettings.h"

class AppDelegate;

class AppLauncher {
public:
    explicit AppLauncher(CommandLineSettings settings) : settings_(std::move(settings)) {}

    // Takes the app home of the command line, then says what would keep the app from running usefully:
    // an app home that is a file or cannot be written in (nothing would be stored), or no API host from
    // any source. Nothing when all is well. Makes the app home's folder when it is missing.
    std::optional<std::string> checkSettings() const;

    void launch();
    const std::shared_ptr<AppDelegate>& delegate() const { return delegate_; }

    // The app's own settings: the app home's settings file and the environment, with --api over them.
    // Read after the app home is set.
    AppSettings appSettings() const;

private:
    void preparePlatform();

    CommandLineSettings settings_;
    std::shared_ptr<AppDelegate> delegate_;
};
