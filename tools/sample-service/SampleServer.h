#pragma once
// The sample service's HTTP side: its routes (SampleRoutes) served on 127.0.0.1.

#include <memory>
#include <string>

class SampleStore;

class SampleServer {
public:
    explicit SampleServer(SampleStore& store);
    ~SampleServer();  // stops
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Binds 127.0.0.1 on `port` (0: a free one), tells the store its address and serves on a thread of
    // its own; returns the port once connections are accepted. Throws std::runtime_error when the port
    // cannot be had.
    int start(int port);
    int port() const;
    // "http://127.0.0.1:PORT".
    std::string rootPath() const;
    // Thread-safe.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
