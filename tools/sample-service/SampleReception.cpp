/*
 * Runs one thread that polls the stop descriptor, the wake descriptor, the listener and every
 * connection. Each connection moves through Arriving (bytes fed to SampleArrival), AtWorker
 * (handed to dispatch), Answering (writing a reply) and Draining (write side shut, input discarded
 * until the peer closes or time runs out). Workers return sockets through release, which queues
 * them under the mutex and signals wake, and takeReleased takes them up on the reception thread.
 * held sums every connection's counted bytes, so recount must follow each change to arrival,
 * answer or atWorker. expire applies the timeouts, and waitMilliseconds sizes each poll wait to
 * the nearest one.
 */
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
#include <utility>
#include <vector>

#include "SampleArrival.h"
#include "SampleEarlyReply.h"

namespace {

using Clock = SampleReception::Clock;

// The size of the read buffer, and so the most one recv or discard takes in at a time.
constexpr std::size_t kReadSize = std::size_t{64} * 1024;
constexpr const char* kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// One connection the reception holds, from its acceptance to its close.
struct Connection {
    enum class State { Arriving, AtWorker, Answering, Draining };

    int socket = -1;
    State state = State::Arriving;
    Clock::time_point opened;              // accepted
    Clock::time_point heard;               // accepted, or its latest bytes
    std::optional<SampleArrival> arrival;  // from its first byte
    // While a connection is AtWorker, only this field keeps its request's bytes counted in held.
    std::size_t atWorker = 0;              // the request's bytes its worker holds
    std::string answer;
    std::size_t sent = 0;
    bool peerDone = false;    // the client has shut its sending side
    // Set by answer and by drain. In Arriving, expire and waitMilliseconds use heard and the
    // arrival's deadline instead.
    Clock::time_point until;  // the end of its answer's time, or of its draining
    std::size_t drained = 0;
    // recount moves held by the difference between this value and the connection's current bytes,
    // then stores the new value here.
    std::size_t counted = 0;  // its share of the held bytes
};

// A short answer on a socket that has room for it: what does not fit at once is dropped.
void sendNow(int socket, const std::string& bytes) {
    // MSG_DONTWAIT makes a full socket stop the loop instead of blocking the reception thread.
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Nonblocking, so takeReleased's read never blocks the loop. CLOEXEC keeps the descriptor out of
// child processes.
int eventDescriptor() {
    const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0) throw std::runtime_error("the sample service cannot make an event descriptor");
    return fd;
}

// Adds 1 to the eventfd counter, which poll then reports as readable until it is read back.
void notify(int fd) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
}

}  // namespace

struct SampleReception::Impl {
    using State = Connection::State;

    Impl() : wake(eventDescriptor()), stopped(eventDescriptor()) {}
    // The listener is -1 until listen succeeds, and only descriptors that are open are closed.
    ~Impl() {
        for (int fd : {listener, wake, stopped})
            if (fd >= 0) close(fd);
    }

    void run();
    void expire(Clock::time_point now);
    int waitMilliseconds(Clock::time_point now) const;
    void takeReleased(Clock::time_point now);
    void accept(Clock::time_point now);
    bool makeRoom();
    void serve(Connection& connection, short events, Clock::time_point now);
    void readArriving(Connection& connection, Clock::time_point now);
    void progress(Connection& connection, SampleArrival::Progress progress, Clock::time_point now);
    void handOver(Connection& connection, Clock::time_point now);
    void answer(Connection& connection, std::string bytes, Clock::time_point now);
    void writeAnswer(Connection& connection, Clock::time_point now);
    bool discardInput(Connection& connection);
    void drain(Connection& connection, Clock::time_point now);
    void end(Connection& connection);
    void recount(Connection& connection);
    std::size_t bytesAllowed(const Connection& connection) const;

    int listener = -1;
    int wake;
    int stopped;
    std::chrono::milliseconds readTimeout{5000};
    Dispatch dispatch;
    std::thread thread;
    std::vector<Connection> connections;
    // Compared against bytesAllowed before and after each read, so requests in flight share one
    // memory bound.
    std::size_t held = 0;  // the connections' `counted`, summed
    std::vector<char> buffer = std::vector<char>(kReadSize);

    // release and stop run on other threads, so the queue of answers and the ended flag are
    // touched only under this lock.
    std::mutex mutex;  // guards what follows
    std::vector<std::pair<int, std::string>> released;
    bool ended = false;
};

// One extra second is allowed per whole kAnswerFloorRate bytes, and the division drops any
// remainder. An answer smaller than kAnswerFloorRate gets only kAnswerTime, while one 2.5 times
// that size gets 2 seconds more.
SampleReception::Clock::time_point SampleReception::answerDeadline(Clock::time_point start, std::size_t bytes) {
    return start + kAnswerTime + std::chrono::milliseconds(bytes / kAnswerFloorRate * 1000);
}

SampleReception::SampleReception() : impl_(std::make_unique<Impl>()) {}

SampleReception::~SampleReception() { stop(); }

// Binds loopback only. Port 0 lets the system choose a port, and the port read back by getsockname
// is what gets returned.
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

// dispatch is stored before the thread starts, so run never sees it unset.
void SampleReception::start(Dispatch dispatch) {
    impl_->dispatch = std::move(dispatch);
    impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
}

// An empty answer asks takeReleased to drain the socket without a reply. Once stop has marked the
// reception ended, the socket is closed here, since nothing will take it up.
void SampleReception::release(int socket, std::string answer) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->ended) {
        close(socket);
        return;
    }
    impl_->released.emplace_back(socket, std::move(answer));
    notify(impl_->wake);
}

int SampleReception::stopSignal() const { return impl_->stopped; }

// Joins only when called from another thread, because joining itself would deadlock. ended is set
// after the join, so a release that comes late closes its own socket instead of queuing it.
void SampleReception::stop() {
    notify(impl_->stopped);
    if (impl_->thread.joinable() && impl_->thread.get_id() != std::this_thread::get_id()) impl_->thread.join();
    std::lock_guard lock(impl_->mutex);
    impl_->ended = true;
    for (const auto& back : impl_->released) close(back.first);
    impl_->released.clear();
}

void SampleReception::Impl::run() {
    std::vector<pollfd> polled;
    for (;;) {
        const Clock::time_point now = Clock::now();
        expire(now);
        const std::size_t count = connections.size();
        // Slots 0 to 2 are stop, wake and listener. Connection i sits at slot 3 + i.
        polled.assign({{stopped, POLLIN, 0}, {wake, POLLIN, 0}, {listener, POLLIN, 0}});
        for (const Connection& connection : connections) {
            short events = 0;
            if (connection.state == State::Answering)
                events = static_cast<short>(POLLOUT | (connection.peerDone ? 0 : POLLIN));
            else if (connection.state != State::AtWorker) events = POLLIN;
            // AtWorker sockets get fd -1, which poll ignores, so the slots stay aligned with the
            // connections vector.
            polled.push_back({events != 0 ? connection.socket : -1, events, 0});
        }
        // EINTR just goes round again. Any other poll failure, or a stop signal, leaves the loop.
        if (poll(polled.data(), polled.size(), waitMilliseconds(now)) < 0 && errno != EINTR) break;
        if (polled[0].revents != 0) break;

        // Only the first count connections are served. end marks a connection by setting its
        // socket to -1 rather than erasing it, so indexes stay aligned until erase_if runs.
        const Clock::time_point woken = Clock::now();
        for (std::size_t i = 0; i < count; ++i)
            if (polled[3 + i].revents != 0) serve(connections[i], polled[3 + i].revents, woken);
        if (polled[1].revents != 0) takeReleased(woken);
        std::erase_if(connections, [](const Connection& connection) { return connection.socket < 0; });
        // Accepting after the erase lets connections that ended this round free their places under
        // kMostConnections.
        if (polled[2].revents != 0) accept(woken);
    }
    // The sockets at workers are theirs to give back, and closed then.
    for (Connection& connection : connections)
        if (connection.state != State::AtWorker) end(connection);
    connections.clear();
}

// An Arriving connection that has sent nothing is closed silently after readTimeout. Once a
// request has begun, silence or the arrival's deadline sends the storage or API timeout reply,
// chosen by whether it is an upload.
void SampleReception::Impl::expire(Clock::time_point now) {
    for (Connection& connection : connections) {
        switch (connection.state) {
        case State::AtWorker: break;
        case State::Answering:
        case State::Draining:
            if (now >= connection.until) end(connection);
            break;
        case State::Arriving: {
            const bool silent = now - connection.heard >= readTimeout;
            if (!connection.arrival) {
                if (silent) end(connection);  // nothing asked, nothing to answer
            } else if (silent || now >= connection.arrival->deadline()) {
                const bool upload = connection.arrival->isUpload();
                answer(connection,
                       (upload ? SampleEarlyReply::storageTimeout() : SampleEarlyReply::apiTimeout()).wire(), now);
            }
            break;
        }
        }
    }
    std::erase_if(connections, [](const Connection& connection) { return connection.socket < 0; });
}

// Gives -1, an unbounded wait, when nothing is timed. ceil keeps the loop from waking just before
// a due time and spinning, and the clamp keeps the wait between 0 and 60000 ms.
int SampleReception::Impl::waitMilliseconds(Clock::time_point now) const {
    std::optional<Clock::time_point> next;
    for (const Connection& connection : connections) {
        if (connection.state == State::AtWorker) continue;
        Clock::time_point due = connection.until;
        if (connection.state == State::Arriving) {
            due = connection.heard + readTimeout;
            if (connection.arrival) due = std::min(due, connection.arrival->deadline());
        }
        next = next ? std::min(*next, due) : due;
    }
    if (!next) return -1;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
    return static_cast<int>(std::clamp<long long>(wait, 0, 60000));
}

// Reading the eventfd clears its counter. Swapping the queue out keeps the lock short. A socket
// not found AtWorker is closed here.
void SampleReception::Impl::takeReleased(Clock::time_point now) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(wake, &count, sizeof count);
    std::vector<std::pair<int, std::string>> answers;
    {
        std::lock_guard lock(mutex);
        answers.swap(released);
    }
    for (auto& back : answers) {
        const int socket = back.first;
        const auto at = std::find_if(connections.begin(), connections.end(), [socket](const Connection& connection) {
            return connection.socket == socket && connection.state == State::AtWorker;
        });
        if (at == connections.end()) {
            close(socket);
            continue;
        }
        at->atWorker = 0;
        if (back.second.empty()) drain(*at, now);
        else answer(*at, std::move(back.second), now);
    }
}

// Loops until accept4 fails, as it does once the backlog is empty. At kMostConnections, makeRoom
// is tried first; if it finds no place, the new socket gets the busy reply and is closed.
void SampleReception::Impl::accept(Clock::time_point now) {
    for (;;) {
        const int socket = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) return;
        if (connections.size() >= kMostConnections && !makeRoom()) {
            sendNow(socket, SampleEarlyReply::busy().wire());
            close(socket);
            continue;
        }
        Connection connection;
        connection.socket = socket;
        connection.opened = now;
        connection.heard = now;
        connections.push_back(std::move(connection));
    }
}

// A Draining connection is ended without a reply. Only when none exists does the oldest Arriving
// one get the busy reply. AtWorker and Answering connections are never chosen, and false means
// nothing could go.
bool SampleReception::Impl::makeRoom() {
    // A connection already answered first, else the request that has been coming longest.
    auto victim = std::find_if(connections.begin(), connections.end(),
                               [](const Connection& connection) { return connection.state == State::Draining; });
    if (victim == connections.end()) {
        for (auto it = connections.begin(); it != connections.end(); ++it)
            if (it->state == State::Arriving && (victim == connections.end() || it->opened < victim->opened))
                victim = it;
        if (victim == connections.end()) return false;
        sendNow(victim->socket, SampleEarlyReply::busy().wire());
    }
    end(*victim);
    connections.erase(victim);
    return true;
}

// An Answering connection discards incoming bytes while it writes. A read error or too much
// discarded input ends it. A Draining connection ends at end of stream or past kMostDrained.
void SampleReception::Impl::serve(Connection& connection, short events, Clock::time_point now) {
    switch (connection.state) {
    case State::Arriving: return readArriving(connection, now);
    case State::Answering:
        if ((events & POLLIN) != 0 && !discardInput(connection)) return end(connection);
        return writeAnswer(connection, now);
    case State::Draining:
        if (!discardInput(connection) || connection.peerDone) end(connection);
        return;
    case State::AtWorker: return;
    }
}

void SampleReception::Impl::readArriving(Connection& connection, Clock::time_point now) {
    // Never more than the room left for held bytes: past it the request is turned away.
    const std::size_t allowed = bytesAllowed(connection);
    // For example, with allowed 1000 and held 900, at most 100 bytes are read. held at or past
    // allowed gives the busy reply without reading.
    const std::size_t room = held < allowed ? allowed - held : 0;
    if (room == 0) return answer(connection, SampleEarlyReply::busy().wire(), now);
    const ssize_t n = recv(connection.socket, buffer.data(), std::min(buffer.size(), room), MSG_DONTWAIT);
    if (n < 0) {
        if (errno != EAGAIN && errno != EINTR) end(connection);
        return;
    }
    // End of stream before any byte just closes. Otherwise SampleArrival judges whether what came
    // is a complete request.
    if (n == 0) {
        connection.peerDone = true;
        if (!connection.arrival) return end(connection);
        return progress(connection, connection.arrival->takeEnd(), now);
    }
    connection.heard = now;
    // The arrival starts at the first byte, so its deadline counts from then.
    if (!connection.arrival) connection.arrival.emplace(now);
    const SampleArrival::Progress taken = connection.arrival->take({buffer.data(), static_cast<std::size_t>(n)});
    recount(connection);
    // A body's declared length is counted from its head on: one that does not fit is turned away.
    if (held > bytesAllowed(connection)) return answer(connection, SampleEarlyReply::busy().wire(), now);
    progress(connection, taken, now);
}

void SampleReception::Impl::progress(Connection& connection, SampleArrival::Progress progress, Clock::time_point now) {
    using Progress = SampleArrival::Progress;
    switch (progress) {
    case Progress::Arriving:
        if (connection.arrival->wantsContinue()) sendNow(connection.socket, kContinue);
        return;
    case Progress::Ready: return handOver(connection, now);
    case Progress::HeadTooLarge: return answer(connection, SampleEarlyReply::headTooLarge().wire(), now);
    case Progress::BodyTooLarge:
        return answer(
            connection,
            (connection.arrival->isUpload() ? SampleEarlyReply::uploadTooLarge() : SampleEarlyReply::formTooLong())
                .wire(),
            now);
    case Progress::Malformed: return answer(connection, SampleEarlyReply::malformed().wire(), now);
    }
}

// The byte count is taken before takeBytes empties the arrival, so those bytes stay counted as
// atWorker. A false dispatch gets the busy reply instead.
void SampleReception::Impl::handOver(Connection& connection, Clock::time_point now) {
    Request request;
    request.socket = connection.socket;
    request.upload = connection.arrival->isUpload();
    request.deadline = connection.arrival->deadline();
    const std::size_t bytes = connection.arrival->heldBytes();
    request.bytes = connection.arrival->takeBytes();
    if (!dispatch(request)) return answer(connection, SampleEarlyReply::busy().wire(), now);
    // The worker's now, its bytes still counted until its answer comes back.
    connection.arrival.reset();
    connection.state = State::AtWorker;
    connection.atWorker = bytes;
    recount(connection);
}

// The deadline scales with the answer's size. Whatever the first write leaves is sent on later
// POLLOUT events.
void SampleReception::Impl::answer(Connection& connection, std::string bytes, Clock::time_point now) {
    connection.arrival.reset();
    connection.state = State::Answering;
    connection.answer = std::move(bytes);
    connection.sent = 0;
    connection.until = answerDeadline(now, connection.answer.size());
    recount(connection);
    writeAnswer(connection, now);
}

// EAGAIN waits for the next POLLOUT; any other failure, or 0, ends the connection. After the last
// byte, the buffer's memory is released. The connection then ends if the peer is done, or drains
// otherwise.
void SampleReception::Impl::writeAnswer(Connection& connection, Clock::time_point now) {
    while (connection.sent < connection.answer.size()) {
        const ssize_t n = ::send(connection.socket, connection.answer.data() + connection.sent,
                                 connection.answer.size() - connection.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (n <= 0) return end(connection);
        connection.sent += static_cast<std::size_t>(n);
    }
    std::string().swap(connection.answer);
    recount(connection);
    if (connection.peerDone) return end(connection);
    drain(connection, now);
}

// True when the read would block or took bytes within the limit. False on error, or once the total
// discarded passes kMostDrained.
bool SampleReception::Impl::discardInput(Connection& connection) {
    const ssize_t n = recv(connection.socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    if (n == 0) connection.peerDone = true;
    connection.drained += static_cast<std::size_t>(n);
    return connection.drained <= kMostDrained;
}

// Shutting only the write side signals the end of the answer while unread input is still consumed.
// Closing with input unread can make TCP reset the connection and lose answer bytes the client has
// not yet read.
void SampleReception::Impl::drain(Connection& connection, Clock::time_point now) {
    shutdown(connection.socket, SHUT_WR);
    connection.state = State::Draining;
    connection.until = now + readTimeout;
    recount(connection);
}

// A socket of -1 marks the connection for the loop's erase_if. recount then takes all its bytes
// out of held.
void SampleReception::Impl::end(Connection& connection) {
    if (connection.socket >= 0) close(connection.socket);
    connection.socket = -1;
    connection.arrival.reset();
    std::string().swap(connection.answer);
    connection.atWorker = 0;
    recount(connection);
}

// For example, a connection counted at 100 that now holds 40 lowers held by 60.
void SampleReception::Impl::recount(Connection& connection) {
    std::size_t now = connection.atWorker + connection.answer.size();
    if (connection.arrival) now += connection.arrival->heldBytes();
    held = held - connection.counted + now;
    connection.counted = now;
}

// A connection holding more than kSmallRequest bytes may fill held only to kMostHeldBytes -
// kKeptForSmall, keeping kKeptForSmall for small requests. A connection with no arrival counts as
// small.
std::size_t SampleReception::Impl::bytesAllowed(const Connection& connection) const {
    const bool small = !connection.arrival || connection.arrival->heldBytes() <= kSmallRequest;
    return small ? kMostHeldBytes : kMostHeldBytes - kKeptForSmall;
}
