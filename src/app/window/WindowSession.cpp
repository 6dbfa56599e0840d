/*
 * Runs the app in a desktop window. It checks the settings as the scripted mode does, points the
 * window host's caches at the home and opens the display, then launches the app and shows a window
 * at the chosen scale until the host's run returns. Either failure writes why on `errors` and
 * returns 2, while reaching the end returns 0.
 */
#include "app/window/WindowSession.h"

#include <ostream>
#include <string>

#include "app/AppLauncher.h"
#include "app/WindowHandover.h"
#include "platform/foundation/AppPaths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/window/LoggingInputSink.h"
#include "platform/window/ToolkitSettings.h"
#include "platform/window/ViewTreeInputSink.h"
#include "platform/window/WindowHost.h"
#include "platform/window/WindowRoom.h"
#include "platform/window/WindowScale.h"
#include "platform/UsingPlatform.h"

int WindowSession::run(const CommandLineSettings& settings, std::ostream& errors) {
    // The same checks as the scripted mode's, before anything is kept in the home or a window opens.
    AppLauncher launcher(settings);
    if (const auto problem = launcher.checkSettings()) {
        errors << "quillora: " << *problem << "\n";
        return 2;
    }
    // The caches go to --home when it is given, and to the default home otherwise; this happens
    // before the display is opened.
    WindowHost::keepCachesIn(settings.home.value_or(AppPaths::home()));
    ToolkitSettings::keepInMemoryWithoutBus();
    std::string reason;
    if (!WindowHost::openDisplay(reason)) {
        errors << WindowHandover::cannotOpen(reason);
        return 2;
    }
    ViewTreeInputSink viewTree;
    // With --log-input, events pass through `input` to `viewTree` and are also written to
    // `errors`; without it, no stream is given.
    LoggingInputSink input(settings.logInput ? &errors : nullptr, viewTree);
    launcher.launch();
    const Size screen = Screen::main().size();
    const WindowScale::Choice scale =
        WindowScale::choose(settings.scale, screen, WindowRoom::onDisplay(), CommandLineSettings::kLargestScale);
    // Text appears here only when the requested scale had to be lowered to fit the display.
    if (!scale.lowered.empty()) errors << scale.lowered << std::endl;
    WindowHost host(screen, scale.scale, input, AppPaths::home());
    host.show();
    host.run();
    // The application is told it will terminate only after `run` returns, once the window has been
    // closed.
    Application::shared().sendWillTerminate();
    return 0;
}
