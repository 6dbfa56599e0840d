/*
 * Presents one request the reception has already gathered to cpp-httplib as a stream. read() first
 * returns the gathered bytes, then, for an upload, receives the rest from the socket within the
 * read timeout and the request's deadline. write() either keeps the answer in memory (Kept) or
 * sends it straight to the socket within an answer deadline counted from the stream's creation.
 * Every wait goes through await(), which polls the socket together with the stop signal and gives
 * up once stop fires or the time runs out.
 */
#include "SampleRequestStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

using Clock = SampleReception::Clock;

// When the call fails this gives "" and port -1; an address that is not IPv4 gives "" with its
// port.
void addressOf(bool remote, int socket, std::string& ip, int& port) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    const int got = remote ? getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size)
                           : getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    char text[INET_ADDRSTRLEN] = "";
    if (got == 0 && address.sin_family == AF_INET) inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    ip = text;
    port = got == 0 ? ntohs(address.sin_port) : -1;
}

}  // namespace

SampleRequestStream::SampleRequestStream(SampleReception::Request request, std::chrono::milliseconds readTimeout,
                                         int stopSignal, Answer answer)
    : request_(std::move(request)), readTimeout_(readTimeout), stopSignal_(stopSignal), answer_(answer),
      started_(Clock::now()) {}

// An upload stays readable after its gathered bytes, since the rest of its body is still on the
// socket.
bool SampleRequestStream::is_readable() const { return offset_ < request_.bytes.size() || request_.upload; }

bool SampleRequestStream::is_writable() const {
    // A kept answer can always be written; a sent one waits for room until the deadline for the
    // bytes written so far.
    return answer_ == Answer::Kept || await(POLLOUT, SampleReception::answerDeadline(started_, written_));
}

ssize_t SampleRequestStream::read(char* ptr, size_t size) {
    if (offset_ < request_.bytes.size()) {
        const std::size_t count = std::min(size, request_.bytes.size() - offset_);
        std::memcpy(ptr, request_.bytes.data() + offset_, count);
        offset_ += count;
        return static_cast<ssize_t>(count);
    }
    // A request that is not an upload ends at its gathered bytes, and 0 reads as the end of its
    // body.
    if (!request_.upload) return 0;
    for (;;) {
        // Each wait ends at the read timeout from now or at the request's deadline, whichever
        // comes first; a timeout or a stop gives -1.
        if (!await(POLLIN, std::min(Clock::now() + readTimeout_, request_.deadline))) return -1;
        const ssize_t n = recv(request_.socket, ptr, size, MSG_DONTWAIT);
        // Retries only on EAGAIN or EINTR; any other error returns -1 with errno set, and 0 means
        // the client closed.
        if (n >= 0 || (errno != EAGAIN && errno != EINTR)) return n;
    }
}

ssize_t SampleRequestStream::write(const char* ptr, size_t size) {
    if (answer_ == Answer::Kept) {
        kept_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    for (;;) {
        // MSG_NOSIGNAL keeps a client that has closed from raising SIGPIPE; a partial send returns
        // its count.
        const ssize_t n = send(request_.socket, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) written_ += static_cast<std::size_t>(n);
        if (n >= 0 || (errno != EAGAIN && errno != EINTR)) return n;
        // The deadline also counts the bytes being sent, so a larger write gets more time at
        // kAnswerFloorRate.
        if (!await(POLLOUT, SampleReception::answerDeadline(started_, written_ + size))) return -1;
    }
}

void SampleRequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    addressOf(true, request_.socket, ip, port);
}

void SampleRequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
    addressOf(false, request_.socket, ip, port);
}

bool SampleRequestStream::await(short events, Clock::time_point limit) const {
    for (;;) {
        // Rounding up makes less than a millisecond left still poll once, rather than end early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(limit - Clock::now()).count();
        if (left <= 0) return false;
        pollfd polled[] = {{request_.socket, events, 0}, {stopSignal_, POLLIN, 0}};
        // Each poll waits at most 60 s, after which the time left is worked out again; EINTR also
        // loops.
        const int ready = poll(polled, 2, static_cast<int>(std::min<long long>(left, 60000)));
        if (ready < 0 && errno != EINTR) return false;
        // Checking stop before the socket makes a worker give up as soon as stop fires, even when
        // the socket is ready.
        if (polled[1].revents != 0) return false;
        if (polled[0].revents != 0) return true;
    }
}
