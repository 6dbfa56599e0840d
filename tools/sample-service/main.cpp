// sample-service: a local stand-in for the service's API host, for the app's demo and tests.
// Prepares its database, then prints "listening on http://127.0.0.1:PORT" once it accepts connections;
// stops on SIGINT or SIGTERM.
// SMS codes are written to standard error, one line each, for a person to read.

#include <csignal>
#include <exception>
#include <iostream>
#include <pthread.h>
#include <string>
#include <vector>

#include "SampleServer.h"
#include "SampleServiceOptions.h"
#include "SampleStore.h"

int main(int argc, char** argv) {
    const SampleServiceOptions::Parsed parsed =
        SampleServiceOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "sample-service: " << parsed.error << "\n" << SampleServiceOptions::usage();
        return 2;
    }
    if (parsed.options->help) {
        std::cout << SampleServiceOptions::usage();
        return 0;
    }

    try {
        // Preparing the database (a migration, a compaction) may take a while; a signal then ends the
        // process at once, and the next start finishes what this one began.
        SampleStore store(parsed.options->databasePath);

        // From here the signals are taken by sigwait below, not by a handler, so stopping runs on an
        // ordinary thread; blocked before the server starts its threads, which inherit the mask.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

        store.objects().setAccessKey(parsed.options->storageKeyId, parsed.options->storageKeySecret);
        store.objects().setQuota(parsed.options->storageQuota);
        SampleServer server(store);
        server.start(parsed.options->port);
        std::cout << "listening on " << server.rootPath() << std::endl;

        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    } catch (const std::exception& error) {
        std::cerr << "sample-service: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
