#include "SampleReception.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "SampleArrival.h"
#include "SampleEarlyReply.h"

namespace {

using Clock = SampleReception::Clock;

constexpr std::size_t kReadSize = std::size_t{64} * 1024;
constexpr const char* kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// One connection the reception holds: its request arriving, or its answer given and its end being drained.
struct Connection {
    int socket = -1;
    Clock::time_point heard;               // accepted, or its latest bytes
    std::optional<SampleArrival> arrival;  // from its first byte
    bool draining = false;
    Clock::time_point drainEnd;
    std::size_t drained = 0;
};

// A short answer on a socket that has room for it: what does not fit at once is dropped.
void sendNow(int socket, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

int eventDescriptor() {
    const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0) throw std::runtime_error("the sample service cannot make an event descriptor");
    return fd;
}

void notify(int fd) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
}

}  // namespace

struct SampleReception::Impl {
    Impl() : wake(eventDescriptor()), stopped(eventDescriptor()) {}
    ~Impl() {
        for (int fd : {listener, wake, stopped})
            if (fd >= 0) close(fd);
    }

    void run();
    void expire(Clock::time_point now);
    int waitMilliseconds(Clock::time_point now) const;
    void takeReleased(Clock::time_point now);
    void accept(Clock::time_point now);
    void read(Connection& connection, Clock::time_point now);
    void readArriving(Connection& connection, Clock::time_point now);
    void progress(Connection& connection, SampleArrival::Progress progress, Clock::time_point now);
    void answer(Connection& connection, const SampleEarlyReply& reply, Clock::time_point now);
    void drain(Connection& connection, Clock::time_point now);
    static void end(Connection& connection);
    std::size_t heldBytes() const;

    int listener = -1;
    int wake;
    int stopped;
    std::chrono::milliseconds readTimeout{5000};
    Dispatch dispatch;
    std::thread thread;
    std::vector<Connection> connections;
    std::vector<char> buffer = std::vector<char>(kReadSize);

    std::mutex mutex;  // guards what follows
    std::vector<int> released;
    bool ended = false;
};

SampleReception::SampleReception() : impl_(std::make_unique<Impl>()) {}

SampleReception::~SampleReception() { stop(); }

int SampleReception::listen(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("cannot make a socket");
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    impl_->listener = fd;
    return ntohs(address.sin_port);
}

int SampleReception::listener() const { return impl_->listener; }

void SampleReception::setReadTimeout(std::chrono::milliseconds timeout) { impl_->readTimeout = timeout; }

void SampleReception::start(Dispatch dispatch) {
    impl_->dispatch = std::move(dispatch);
    impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
}

void SampleReception::release(int socket) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->ended) {
        close(socket);
        return;
    }
    impl_->released.push_back(socket);
    notify(impl_->wake);
}

int SampleReception::stopSignal() const { return impl_->stopped; }

void SampleReception::stop() {
    notify(impl_->stopped);
    if (impl_->thread.joinable() && impl_->thread.get_id() != std::this_thread::get_id()) impl_->thread.join();
    std::lock_guard lock(impl_->mutex);
    impl_->ended = true;
    for (int socket : impl_->released) close(socket);
    impl_->released.clear();
}

void SampleReception::Impl::run() {
    std::vector<pollfd> polled;
    for (;;) {
        const Clock::time_point now = Clock::now();
        expire(now);
        const std::size_t held = connections.size();
        polled.assign({{stopped, POLLIN, 0}, {wake, POLLIN, 0}, {listener, POLLIN, 0}});
        for (const Connection& connection : connections) polled.push_back({connection.socket, POLLIN, 0});
        if (poll(polled.data(), polled.size(), waitMilliseconds(now)) < 0 && errno != EINTR) break;
        if (polled[0].revents != 0) break;

        const Clock::time_point woken = Clock::now();
        for (std::size_t i = 0; i < held; ++i)
            if (polled[3 + i].revents != 0) read(connections[i], woken);
        if (polled[1].revents != 0) takeReleased(woken);
        std::erase_if(connections, [](const Connection& connection) { return connection.socket < 0; });
        if (polled[2].revents != 0) accept(woken);
    }
    for (Connection& connection : connections) end(connection);
    connections.clear();
}

void SampleReception::Impl::expire(Clock::time_point now) {
    for (Connection& connection : connections) {
        if (connection.draining) {
            if (now >= connection.drainEnd) end(connection);
            continue;
        }
        const bool silent = now - connection.heard >= readTimeout;
        if (!connection.arrival) {
            if (silent) end(connection);  // nothing asked, nothing to answer
        } else if (silent || now >= connection.arrival->deadline()) {
            answer(connection,
                   connection.arrival->isUpload() ? SampleEarlyReply::storageTimeout() : SampleEarlyReply::apiTimeout(),
                   now);
        }
    }
    std::erase_if(connections, [](const Connection& connection) { return connection.socket < 0; });
}

int SampleReception::Impl::waitMilliseconds(Clock::time_point now) const {
    std::optional<Clock::time_point> next;
    for (const Connection& connection : connections) {
        Clock::time_point due = connection.draining ? connection.drainEnd : connection.heard + readTimeout;
        if (!connection.draining && connection.arrival) due = std::min(due, connection.arrival->deadline());
        next = next ? std::min(*next, due) : due;
    }
    if (!next) return -1;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
    return static_cast<int>(std::clamp<long long>(wait, 0, 60000));
}

void SampleReception::Impl::takeReleased(Clock::time_point now) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(wake, &count, sizeof count);
    std::vector<int> sockets;
    {
        std::lock_guard lock(mutex);
        sockets.swap(released);
    }
    for (int socket : sockets) {
        Connection connection;
        connection.socket = socket;
        connection.heard = now;
        drain(connection, now);
        if (connections.size() < kMostConnections) connections.push_back(std::move(connection));
        else end(connection);
    }
}

void SampleReception::Impl::accept(Clock::time_point now) {
    for (;;) {
        const int socket = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) return;
        if (connections.size() >= kMostConnections) {
            sendNow(socket, SampleEarlyReply::busy().wire());
            close(socket);
            continue;
        }
        Connection connection;
        connection.socket = socket;
        connection.heard = now;
        connections.push_back(std::move(connection));
    }
}

void SampleReception::Impl::read(Connection& connection, Clock::time_point now) {
    if (!connection.draining) return readArriving(connection, now);
    const ssize_t n = recv(connection.socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n > 0) connection.drained += static_cast<std::size_t>(n);
    if (n <= 0 || connection.drained > kMostDrained) end(connection);
}

void SampleReception::Impl::readArriving(Connection& connection, Clock::time_point now) {
    // Never more than the room left for held bytes: past it the request is turned away.
    const std::size_t held = heldBytes();
    const std::size_t room = held < kMostHeldBytes ? kMostHeldBytes - held : 0;
    if (room == 0) return answer(connection, SampleEarlyReply::busy(), now);
    const ssize_t n = recv(connection.socket, buffer.data(), std::min(buffer.size(), room), MSG_DONTWAIT);
    if (n < 0) {
        if (errno != EAGAIN && errno != EINTR) end(connection);
        return;
    }
    if (n == 0) {
        if (!connection.arrival) return end(connection);
        return progress(connection, connection.arrival->takeEnd(), now);
    }
    connection.heard = now;
    if (!connection.arrival) connection.arrival.emplace(now);
    progress(connection, connection.arrival->take({buffer.data(), static_cast<std::size_t>(n)}), now);
}

void SampleReception::Impl::progress(Connection& connection, SampleArrival::Progress progress, Clock::time_point now) {
    using Progress = SampleArrival::Progress;
    switch (progress) {
    case Progress::Arriving:
        if (connection.arrival->wantsContinue()) sendNow(connection.socket, kContinue);
        return;
    case Progress::Ready: {
        Request request;
        request.socket = connection.socket;
        request.upload = connection.arrival->isUpload();
        request.deadline = connection.arrival->deadline();
        request.bytes = connection.arrival->takeBytes();
        connection.socket = -1;  // the worker's now
        dispatch(std::move(request));
        return;
    }
    case Progress::HeadTooLarge: return answer(connection, SampleEarlyReply::headTooLarge(), now);
    case Progress::BodyTooLarge: return answer(connection, SampleEarlyReply::formTooLong(), now);
    case Progress::Malformed: return answer(connection, SampleEarlyReply::malformed(), now);
    }
}

void SampleReception::Impl::answer(Connection& connection, const SampleEarlyReply& reply, Clock::time_point now) {
    sendNow(connection.socket, reply.wire());
    drain(connection, now);
}

void SampleReception::Impl::drain(Connection& connection, Clock::time_point now) {
    shutdown(connection.socket, SHUT_WR);
    connection.arrival.reset();
    connection.draining = true;
    connection.drainEnd = now + readTimeout;
}

void SampleReception::Impl::end(Connection& connection) {
    if (connection.socket >= 0) close(connection.socket);
    connection.socket = -1;
}

std::size_t SampleReception::Impl::heldBytes() const {
    std::size_t held = 0;
    for (const Connection& connection : connections)
        if (connection.arrival) held += connection.arrival->bytes().size();
    return held;
}
