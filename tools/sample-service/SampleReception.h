#pragma once
// The sample service's front door: one thread that accepts the connections on 127.0.0.1, takes the
// bytes of all their requests as they come and writes their answers as the clients take them (poll), so
// that a slow client holds a socket and a few bytes, never a worker. A request goes to the workers once
// it can be served (SampleArrival); one that is not all there by its deadline, or that sends nothing for
// the read timeout, is answered here with the timeout of its kind (the object storage's for an upload,
// the API's for any other). An answer not taken by its client within its time (answerDeadline) is cut.
//
// What it holds is bounded for the whole process: kMostConnections connections, those at a worker
// included, and kMostHeldBytes of their bytes from a request's first byte to its answer's last (a body of
// a declared length counts whole from its head on). Requests larger than kSmallRequest may take all but
// kKeptForSmall of them, so that long forms never leave the API's small requests without room. A
// request that would pass the bytes, or that no worker can queue (the dispatch says no), is answered 503.
// A new connection when all places are held takes the place of a connection not yet answered, the one
// whose request has been coming longest (answered 503): a request that comes whole at once is never
// refused for connections that trickle.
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
    // True when a worker will answer it and release() its socket; false to have it answered 503 at once.
    using Dispatch = std::function<bool(Request&)>;

    static constexpr std::size_t kMostConnections = 512;
    static constexpr std::size_t kMostHeldBytes = std::size_t{64} * 1024 * 1024;
    static constexpr std::size_t kSmallRequest = std::size_t{64} * 1024;
    static constexpr std::size_t kKeptForSmall = std::size_t{8} * 1024 * 1024;
    static constexpr std::size_t kMostDrained = std::size_t{8} * 1024 * 1024;
    // An answer's time: kAnswerTime, and its bytes more at kAnswerFloorRate (a 3 MiB photo: 58 s).
    static constexpr std::chrono::seconds kAnswerTime{10};
    static constexpr std::size_t kAnswerFloorRate = std::size_t{64} * 1024;

    // When an answer of `bytes` begun at `start` must have been taken by its client.
    static Clock::time_point answerDeadline(Clock::time_point start, std::size_t bytes);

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
    // A request's socket back from its worker with the answer to write, or "" when the worker wrote it.
    // Thread-safe.
    void release(int socket, std::string answer);
    // A descriptor that polls readable from stop() on, so that a worker waiting on a client gives up.
    int stopSignal() const;
    // Stops taking connections, closes those it holds and joins its thread. Thread-safe.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
