#include "app/WindowSession.h"

#include <ostream>
#include <string>

#include "app/AppLauncher.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/window/LoggingInputSink.h"
#include "platform/window/ViewTreeInputSink.h"
#include "platform/window/WindowHost.h"
#include "platform/UsingPlatform.h"

int WindowSession::run(const CommandLineSettings& settings, std::ostream& errors) {
    std::string reason;
    if (!WindowHost::openDisplay(reason)) {
        errors << "quillora: cannot open the window: " << reason << "; run with --script - for the scripted mode\n";
        return 2;
    }
    ViewTreeInputSink viewTree;
    LoggingInputSink input(settings.logInput ? &errors : nullptr, viewTree);
    AppLauncher launcher(settings);
    launcher.launch();
    WindowHost host(Screen::main().size(), settings.scale, input);
    host.show();
    host.run();
    Application::shared().sendWillTerminate();
    return 0;
}
