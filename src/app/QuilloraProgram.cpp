/*
 * Dispatches on the parsed command line. A bad line prints the message and usage to the error
 * stream and returns 2, and --help prints the usage to the output and returns 0. Without --script
 * the window opens, through the given opener or else the handover. Scripted mode opens the script
 * before checking settings or launching, so an unreadable script ends the run before the platform
 * is set up.
 */
#include "app/QuilloraProgram.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "app/AppLauncher.h"
#include "app/CommandLineSettings.h"
#include "app/ScriptRunner.h"
#include "app/WindowHandover.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/UsingPlatform.h"

int QuilloraProgram::run(const std::vector<std::string>& arguments, std::istream& input, std::ostream& output,
                         std::ostream& errors, const WindowOpener& openWindow) {
    const CommandLineSettings::Parsed parsed = CommandLineSettings::parse(arguments);
    if (!parsed.settings) {
        errors << "quillora: " << parsed.error << "\n" << CommandLineSettings::usage();
        return 2;
    }
    const CommandLineSettings& settings = *parsed.settings;
    if (settings.help) {
        output << CommandLineSettings::usage();
        return 0;
    }
    // An empty opener means the handover, which replaces this process when it succeeds.
    if (!settings.script)
        return openWindow ? openWindow(settings, arguments, errors) : WindowHandover::run(arguments, errors);

    // The file stays closed when the script is "-"; the given input stream is read instead.
    std::ifstream file;
    if (!settings.scriptFromStandardInput()) {
        file.open(*settings.script);
        if (!file) {
            errors << "quillora: cannot read the script " << *settings.script << "\n";
            return 2;
        }
    }

    AppLauncher launcher(settings);
    if (const auto problem = launcher.checkSettings()) {
        errors << "quillora: " << *problem << "\n";
        return 2;
    }
    // Launch follows only a clean checkSettings, and the driver and runner are made only after the
    // launch.
    launcher.launch();
    ScreenDriver driver;
    ScriptRunner runner(driver, output, errors);
    return runner.run(settings.scriptFromStandardInput() ? input : file);
}
