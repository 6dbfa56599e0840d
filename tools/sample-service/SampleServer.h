#pragma once
// The sample service's HTTP side: its routes (SampleRoutes) served on 127.0.0.1.

#include <chrono>
#include <memory>
#include <string>

class SampleStore;

class SampleServer {
public:
    // A request that sends nothing for this long, its headers or its body, is cut off and frees its worker.
    static constexpr std::chrono::seconds kReadTimeout{5};

    explicit SampleServer(SampleStore& store);
    ~SampleServer();  // stops
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Binds 127.0.0.1 on `port` (0: a free one), tells the store its address and serves on a thread of
    // its own; returns the port once connections are accepted. Throws std::runtime_error when the port
    // cannot be had.
    int start(int port);
    // How long a request's next bytes are waited for before its connection is cut (kReadTimeout unless
    // set); before start().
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
