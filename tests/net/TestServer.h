#pragma once
// A loopback HTTP server for the client tests, on a free port of 127.0.0.1. Handlers are added before
// start(); every request's path is recorded. Handlers that wait on hold() are let go by
// release() or when the server stops.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestServer {
public:
    TestServer() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Recorded before the handler answers, so a reply never arrives ahead of its record.
        server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(mutex_);
            paths_.push_back(request.path);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~TestServer() {
        release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    httplib::Server& handlers() { return server_; }
    // Returns once the server listens, so that stop() in the destructor always reaches its loop.
    void start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // A loopback port on which nothing listens: bound for a moment to learn a free number, then closed.
    static int unusedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

    // Paths of the requests received so far.
    std::vector<std::string> paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }

    // For handlers: waits until release() (or the server stops).
    void hold() {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return isReleased_; });
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    std::vector<std::string> paths_;
};
