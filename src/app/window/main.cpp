// quillora-window: the app with its desktop window; `quillora` hands over to it when a window opens.

#include <iostream>
#include <string>
#include <vector>

#include "app/QuilloraProgram.h"
#include "app/window/WindowSession.h"
#include "platform/foundation/TaskRunner.h"
#include "platform/text/TextEngine.h"

int main(int argc, char** argv) {
    // GTK draws text of its own here (web pages' menus, input method popups), which needs the desktop's
    // font aliases.
    platform::TextEngine::followDesktopFonts();
    const int status =
        QuilloraProgram::run(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr,
                             [](const CommandLineSettings& settings, const std::vector<std::string>&,
                                std::ostream& errors) { return WindowSession::run(settings, errors); });
    // The work off the main thread ends before the static objects it may use do.
    platform::TaskRunner::stopAll();
    return status;
}
