#include "SampleServer.h"

#include <httplib.h>

#include <memory>
#include <mutex>
#include <stdexcept>

#include "SampleReception.h"
#include "SampleRequestStream.h"
#include "SampleRoutes.h"
#include "SampleStore.h"

namespace {

// The routes' server, answering one request from a stream it is handed. cpp-httplib sends a body in
// pieces only while the server has its listening socket: it is given the reception's.
class RouteServer : public httplib::Server {
public:
    void listensOn(int socket) { svr_sock_ = socket; }
    void answer(httplib::Stream& stream) {
        bool closed = false;
        process_request(stream, true, closed, nullptr);
    }
};

}  // namespace

struct SampleServer::Impl {
    explicit Impl(SampleStore& store) : store(store), routes(store) {}

    void serve(SampleReception::Request request) {
        const int socket = request.socket;
        {
            SampleRequestStream stream(std::move(request), readTimeout, reception.stopSignal());
            server.answer(stream);
        }
        reception.release(socket);
    }

    SampleStore& store;
    SampleRoutes routes;
    RouteServer server;
    std::chrono::milliseconds readTimeout = kReadTimeout;
    SampleReception reception;
    std::unique_ptr<httplib::ThreadPool> apiWorkers;
    std::unique_ptr<httplib::ThreadPool> uploadWorkers;
    std::once_flag stopped;
    int port = 0;
};

SampleServer::SampleServer(SampleStore& store) : impl_(std::make_unique<Impl>(store)) {
    impl_->routes.install(impl_->server);
}

SampleServer::~SampleServer() { stop(); }

int SampleServer::start(int port) {
    if (impl_->apiWorkers) throw std::logic_error("the sample service is already running");
    impl_->port = impl_->reception.listen(port);
    impl_->server.listensOn(impl_->reception.listener());
    impl_->store.setRootPath(rootPath());
    impl_->reception.setReadTimeout(impl_->readTimeout);
    impl_->apiWorkers = std::make_unique<httplib::ThreadPool>(kApiWorkers);
    impl_->uploadWorkers = std::make_unique<httplib::ThreadPool>(kUploadWorkers);
    Impl* impl = impl_.get();
    impl_->reception.start([impl](SampleReception::Request request) {
        httplib::ThreadPool& workers = request.upload ? *impl->uploadWorkers : *impl->apiWorkers;
        auto held = std::make_shared<SampleReception::Request>(std::move(request));
        workers.enqueue([impl, held] { impl->serve(std::move(*held)); });
    });
    return impl_->port;
}

void SampleServer::setReadTimeout(std::chrono::milliseconds timeout) { impl_->readTimeout = timeout; }

int SampleServer::port() const { return impl_->port; }

std::string SampleServer::rootPath() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

void SampleServer::stop() {
    std::call_once(impl_->stopped, [this] {
        impl_->reception.stop();
        impl_->server.listensOn(INVALID_SOCKET);
        // What the workers still hold ends at once: their reads give up on the stop.
        if (impl_->apiWorkers) impl_->apiWorkers->shutdown();
        if (impl_->uploadWorkers) impl_->uploadWorkers->shutdown();
    });
}
