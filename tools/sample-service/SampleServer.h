#pragma once
// The sample service's HTTP side: its routes (SampleRoutes) served on 127.0.0.1.
// Connections are taken by the reception (SampleReception), which reads requests as they come, hands on
// those that can be served and writes the answers the workers make as the clients take them. Three sets
// of workers answer them, each with a queue of bounded length (a request past it is answered 503 at
// once): kApiWorkers answer everything but uploads and object downloads; their requests come whole and
// their answers go back to the reception, so no client ever holds one. kDownloadWorkers write object
// downloads (megabytes) themselves, each within its answer's time. kUploadWorkers answer uploads,
// reading their bodies within their deadlines and writing their short answers themselves: SampleObjectStore::kMostUploadsAtOnce of them at once and
// the rest to refuse an upload from its head at once while those are read.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "SampleObjectStore.h"

class SampleStore;

class SampleServer {
public:
    // A connection that sends nothing for this long, before its request or within it, is cut off.
    static constexpr std::chrono::seconds kReadTimeout{5};
    static constexpr int kApiWorkers = 4;
    static constexpr int kDownloadWorkers = 4;
    static constexpr int kUploadWorkers = SampleObjectStore::kMostUploadsAtOnce + 2;
    // How many requests may wait for each set of workers: a burst of a few dozen at once is taken.
    static constexpr std::size_t kMostWaiting = 64;

    explicit SampleServer(SampleStore& store);
    ~SampleServer();  // stops
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Binds 127.0.0.1 on `port` (0: a free one), tells the store its address and serves on threads of
    // its own; returns the port once connections are accepted. Throws std::runtime_error when the port
    // cannot be had.
    int start(int port);
    // How long a connection's next bytes are waited for before it is cut (kReadTimeout unless set);
    // before start().
    void setReadTimeout(std::chrono::milliseconds timeout);
    int port() const;
    // "http://127.0.0.1:PORT".
    std::string rootPath() const;
    // Thread-safe.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
