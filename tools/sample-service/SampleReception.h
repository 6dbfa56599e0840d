#pragma once
// The sample service's front door: one thread that accepts the connections on 127.0.0.1 and takes the
// bytes of all their requests as they come (poll), so that a client sending slowly holds a socket and a
// few bytes, never a worker. A request goes to the workers once it can be served (SampleArrival); one
// that is not all there by its deadline, or that sends nothing for the read timeout, is answered here
// with the timeout of its kind (the object storage's for an upload, the API's for any other).
// It holds at most kMostConnections connections and kMostHeldBytes of their requests' bytes: a new
// connection past the one, or bytes past the other, are answered 503.
// Every connection ends here as well: once its answer has been written, its sending side is shut and
// what the client still sends is dropped, at most kMostDrained bytes for at most the read timeout, before
// it is closed; a client still sending a refused body reads the refusal rather than a reset.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class SampleReception {
public:
    using Clock = std::chrono::steady_clock;

    // A request ready for a worker, its socket handed over with it.
    struct Request {
        int socket = -1;
        std::string bytes;  // all of the request, but for an upload: its head and what came with it
        bool upload = false;
        Clock::time_point deadline;
    };
    using Dispatch = std::function<void(Request)>;

    static constexpr std::size_t kMostConnections = 512;
    static constexpr std::size_t kMostHeldBytes = std::size_t{64} * 1024 * 1024;
    static constexpr std::size_t kMostDrained = std::size_t{8} * 1024 * 1024;

    SampleReception();
    ~SampleReception();  // stops
    SampleReception(const SampleReception&) = delete;
    SampleReception& operator=(const SampleReception&) = delete;

    // Binds 127.0.0.1 on `port` (0: a free one) and listens; returns the port. Throws std::runtime_error.
    int listen(int port);
    // The listening socket, once listen() has made it.
    int listener() const;
    // How long a connection may send nothing; before start().
    void setReadTimeout(std::chrono::milliseconds timeout);
    // Takes connections on a thread of its own, handing each ready request to `dispatch` there.
    void start(Dispatch dispatch);
    // A request's socket back from its worker, its answer written. Thread-safe.
    void release(int socket);
    // A descriptor that polls readable from stop() on, so that a worker waiting on a client gives up.
    int stopSignal() const;
    // Stops taking connections, closes those it holds and joins its thread. Thread-safe.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
