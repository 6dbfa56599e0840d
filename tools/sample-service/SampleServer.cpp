#include "SampleServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "SampleRoutes.h"
#include "SampleStore.h"

struct SampleServer::Impl {
    explicit Impl(SampleStore& store) : store(store), routes(store) {}

    SampleStore& store;
    SampleRoutes routes;
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

SampleServer::SampleServer(SampleStore& store) : impl_(std::make_unique<Impl>(store)) {
    // One exchange per connection: a client's idle connection never holds a worker, or the stop, for the
    // keep-alive time.
    impl_->server.set_keep_alive_max_count(1);
    setReadTimeout(kReadTimeout);
    impl_->routes.install(impl_->server);
}

SampleServer::~SampleServer() {
    stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int SampleServer::start(int port) {
    if (impl_->thread.joinable()) throw std::logic_error("the sample service is already running");
    httplib::Server& server = impl_->server;
    const int bound =
        port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    impl_->port = bound;
    impl_->store.setRootPath(rootPath());

    // Serving at once: a socket bound but not served would leave clients waiting in its backlog.
    impl_->thread = std::thread([&server] { server.listen_after_bind(); });
    for (int waited = 0; !server.is_running(); ++waited) {
        if (waited > 5000) {
            stop();
            impl_->thread.join();
            throw std::runtime_error("the sample service did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bound;
}

void SampleServer::setReadTimeout(std::chrono::milliseconds timeout) { impl_->server.set_read_timeout(timeout); }

int SampleServer::port() const { return impl_->port; }

std::string SampleServer::rootPath() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

void SampleServer::stop() { impl_->server.stop(); }
