/*
 * Turns the arguments after the program name into options, or stops at the first error with a
 * message for the user. Each recognised option takes the next argument as its value, whatever it
 * looks like, and a repeated option keeps its last value. --help only sets a flag, so later
 * arguments are still checked.
 */
#include "SampleServiceOptions.h"

#include <charconv>

SampleServiceOptions::Parsed SampleServiceOptions::parse(const std::vector<std::string>& arguments) {
    SampleServiceOptions options;
    const auto failure = [](std::string message) { return Parsed{std::nullopt, std::move(message)}; };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        const bool storageKey = name == "--storage-key-id" || name == "--storage-key-secret";
        if (name != "--port" && name != "--db" && name != "--storage-quota" && !storageKey)
            return failure("unknown option: " + name);
        if (i + 1 >= arguments.size()) return failure(name + " needs a value");
        // The value is taken even if it starts with "--", so "--db --port" names the database
        // "--port".
        const std::string& value = arguments[++i];
        if (storageKey) {
            if (value.empty()) return failure(name + " needs a value");
            (name == "--storage-key-id" ? options.storageKeyId : options.storageKeySecret) = value;
            continue;
        }
        if (name == "--db") {
            if (value.empty()) return failure("--db needs a file name");
            options.databasePath = value;
            continue;
        }
        if (name == "--storage-quota") {
            // from_chars accepts digits only: "1048576" sets 1 MiB, while "-5", "+5", "1e6" or a
            // value past size_t's range fail.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.storageQuota);
            if (error != std::errc() || end != value.data() + value.size() || value.empty())
                return failure("--storage-quota needs a number of bytes, not \"" + value + "\"");
            continue;
        }
        int port = -1;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
        // The number is parsed as an int and its range checked afterwards. "-1" parses but is
        // refused, "8080x" leaves characters over, and "70000" parses but is out of range.
        if (error != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535)
            return failure("--port needs a number from 0 to 65535, not \"" + value + "\"");
        options.port = port;
    }
    // Giving only one of the key pair fails, since uploads need both.
    if (options.storageKeyId.empty() != options.storageKeySecret.empty())
        return failure("--storage-key-id and --storage-key-secret go together");
    return Parsed{options, ""};
}

std::string SampleServiceOptions::usage() {
    // The default quota is written out in this text, not taken from kDefaultQuotaBytes.
    return "usage: sample-service [--port N] [--db FILE] [--storage-key-id ID --storage-key-secret SECRET]\n"
           "                      [--storage-quota BYTES]\n"
           "  --port N   port on 127.0.0.1 (0, the default, picks a free one)\n"
           "  --db FILE  the SQLite database, created and seeded when missing (default sample-service.db)\n"
           "  --storage-key-id ID, --storage-key-secret SECRET\n"
           "             the access key that object-storage uploads must be signed with; without it every\n"
           "             upload is refused\n"
           "  --storage-quota BYTES\n"
           "             the most bytes the stored objects may take; an upload beyond it is refused\n"
           "             (default 268435456, 256 MiB)\n";
}
