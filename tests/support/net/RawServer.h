#pragma once
// A bare TCP listener on 127.0.0.1 that hands each connection to `serve`, one at a time on its own thread,
// then closes it: for replies no HTTP server library would send (a body cut short of its framing, a
// connection closed mid-reply, a TLS handshake of the test's own).
//
//   RawServer server([](int connection) {
//       RawServer::readRequestHead(connection);
//       RawServer::sendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part");
//   });

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
#include <thread>

class RawServer {
public:
    explicit RawServer(std::function<void(int)> serve) : serve_(std::move(serve)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no listener on 127.0.0.1";
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            for (;;) {
                const int connection = ::accept(listener_, nullptr, nullptr);
                if (connection < 0) return;
                serve_(connection);
                ::close(connection);
            }
        });
    }
    ~RawServer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    std::string url(const std::string& scheme, const std::string& path = "/") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Reads the request head, so the client is waiting for its reply when we act; what was read.
    static std::string readRequestHead(int connection) {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            const auto n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        return head;
    }
    // The path of a request head's first line ("GET /a.png HTTP/1.1" gives "/a.png").
    static std::string requestPath(std::string_view head) {
        const auto start = head.find(' ');
        if (start == std::string_view::npos) return {};
        const auto end = head.find(' ', start + 1);
        return std::string(head.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
    }
    // Sends every byte, or as many as the peer takes before it goes.
    static void sendAll(int connection, std::string_view bytes) {
        while (!bytes.empty()) {
            const auto n = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
    }

private:
    std::function<void(int)> serve_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};
