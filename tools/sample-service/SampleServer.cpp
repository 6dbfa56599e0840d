/*
 * Joins the reception, three worker pools and the routes into the running service. The reception
 * hands each request it has read to dispatch, which picks a pool by the request's kind and queues
 * serve. serve answers the request through RouteServer over a SampleRequestStream, then gives the
 * socket and any kept answer back to the reception. start builds the pools before the reception
 * starts, since dispatch uses them, and stop halts the reception before the pools.
 */
#include "SampleServer.h"

#include <httplib.h>

#include <memory>
#include <mutex>
#include <stdexcept>

#include "SampleReception.h"
#include "SampleRequestHead.h"
#include "SampleRequestStream.h"
#include "SampleRoutes.h"
#include "SampleStore.h"
#include "SampleWorkers.h"

namespace {

// The routes' server, answering one request from a stream it is handed. cpp-httplib sends a body in
// pieces only while the server has its listening socket: it is given the reception's.
class RouteServer : public httplib::Server {
public:
    void listensOn(int socket) { svr_sock_ = socket; }
    void answer(httplib::Stream& stream) {
        bool closed = false;
        // close_connection is true, so each stream carries exactly one request.
        process_request(stream, true, closed, nullptr);
    }
};

}  // namespace

struct SampleServer::Impl {
    explicit Impl(SampleStore& store) : store(store), routes(store) {}

    void serve(SampleReception::Request request, SampleRequestStream::Answer way) {
        // The socket is taken before the request is moved into the stream. The stream is destroyed
        // before the socket goes back to the reception.
        const int socket = request.socket;
        std::string answer;
        {
            SampleRequestStream stream(std::move(request), readTimeout, reception.stopSignal(), way);
            server.answer(stream);
            answer = stream.takeAnswer();
        }
        reception.release(socket, std::move(answer));
    }

    bool dispatch(SampleReception::Request& request) {
        const auto method = SampleRequestHead::method(request.bytes);
        const bool download = SampleRoutes::isObjectDownload(method, SampleRequestHead::target(request.bytes));
        SampleWorkers& workers = request.upload ? *uploadWorkers : download ? *downloadWorkers : *apiWorkers;
        // An upload's answer may come while its body does ("100 Continue" first): its worker writes it.
        const bool writes = download || request.upload;
        const auto way = writes ? SampleRequestStream::Answer::Written : SampleRequestStream::Answer::Kept;
        // The request moves into shared ownership so the queued task captures only a pointer.
        // Whatever enqueue returns goes back to the reception.
        auto held = std::make_shared<SampleReception::Request>(std::move(request));
        return workers.enqueue([this, held, way] { serve(std::move(*held), way); });
    }

    SampleStore& store;
    SampleRoutes routes;
    RouteServer server;
    std::chrono::milliseconds readTimeout = kReadTimeout;
    SampleReception reception;
    std::unique_ptr<SampleWorkers> apiWorkers;
    std::unique_ptr<SampleWorkers> downloadWorkers;
    std::unique_ptr<SampleWorkers> uploadWorkers;
    std::once_flag stopped;
    int port = 0;
};

SampleServer::SampleServer(SampleStore& store) : impl_(std::make_unique<Impl>(store)) {
    impl_->routes.install(impl_->server);
}

SampleServer::~SampleServer() { stop(); }

int SampleServer::start(int port) {
    // apiWorkers is set here and never cleared, so a second start throws, even after stop().
    if (impl_->apiWorkers) throw std::logic_error("the sample service is already running");
    impl_->port = impl_->reception.listen(port);
    impl_->server.listensOn(impl_->reception.listener());
    // Set before any worker runs, so content answered for the first request already has the
    // service's address.
    impl_->store.setRootPath(rootPath());
    impl_->reception.setReadTimeout(impl_->readTimeout);
    impl_->apiWorkers = std::make_unique<SampleWorkers>(kApiWorkers, kMostWaiting);
    impl_->downloadWorkers = std::make_unique<SampleWorkers>(kDownloadWorkers, kMostWaiting);
    impl_->uploadWorkers = std::make_unique<SampleWorkers>(kUploadWorkers, kMostWaiting);
    // Started last: from here requests reach dispatch, which uses all three pools.
    impl_->reception.start([impl = impl_.get()](SampleReception::Request& request) { return impl->dispatch(request); });
    return impl_->port;
}

// The reception reads this only in start(), while serve reads it again for each request's stream.
void SampleServer::setReadTimeout(std::chrono::milliseconds timeout) { impl_->readTimeout = timeout; }

int SampleServer::port() const { return impl_->port; }

std::string SampleServer::rootPath() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

void SampleServer::stop() {
    std::call_once(impl_->stopped, [this] {
        // The reception stops first so no new request is dispatched while the pools shut down. The
        // pools are null if start() never ran.
        impl_->reception.stop();
        impl_->server.listensOn(INVALID_SOCKET);
        // What the workers still hold ends at once: their reads and writes give up on the stop.
        for (SampleWorkers* workers :
             {impl_->apiWorkers.get(), impl_->downloadWorkers.get(), impl_->uploadWorkers.get()})
            if (workers) workers->stop();
    });
}
