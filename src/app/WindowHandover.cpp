/*
 * Hands the windowed mode over to a sibling executable. It first checks that a display variable is
 * set. It then finds the executable beside this one through /proc/self/exe and replaces this
 * process with it through execv, passing the same arguments. run returns only when the handover
 * fails, and then always with 2.
 */
#include "app/WindowHandover.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <system_error>

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to empty text counts as unset.
    return value && *value;
}

}  // namespace

std::string WindowHandover::missingDisplay() {
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return "";
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

std::string WindowHandover::executable() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without the link the bare name is used, and execv does not search PATH, so it is resolved
    // against the current directory.
    if (error) return kExecutableName;
    return (self.parent_path() / kExecutableName).string();
}

std::string WindowHandover::cannotOpen(const std::string& reason) {
    return "quillora: cannot open the window: " + reason + "; run with --script - for the scripted mode\n";
}

int WindowHandover::run(const std::vector<std::string>& arguments, std::ostream& errors) {
    if (const std::string missing = missingDisplay(); !missing.empty()) {
        errors << cannotOpen(missing);
        return 2;
    }
    const std::string program = executable();
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // execv needs a null-terminated array; the pointers point into words, which lives until the
    // call.
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // What this process wrote must not be lost with it.
    std::cout.flush();
    // execv replaces the process image, so anything still buffered would be lost.
    std::cerr.flush();
    errors.flush();
    ::execv(program.c_str(), argv.data());
    // Reached only when execv fails; errno holds its reason.
    errors << cannotOpen("cannot start " + program + ": " + std::error_code(errno, std::generic_category()).message());
    return 2;
}
