#include "SampleServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "SampleApi.h"
#include "SamplePng.h"
#include "SampleStorageRoutes.h"
#include "SampleStore.h"
#include "tools/wire/ReplyEncoding.h"

namespace {

constexpr const char* kReplyContentType = "application/octet-stream";  // never re-compressed on the way
constexpr int kIconSize = 64;
constexpr int kPageWidth = 320;
constexpr int kPageHeight = 568;

std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

struct SampleServer::Impl {
    explicit Impl(SampleStore& store) : store(store), api(store) {}

    void answerApi(const std::string& function, const httplib::Request& request, httplib::Response& response);

    SampleStore& store;
    SampleApi api;
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

void SampleServer::Impl::answerApi(const std::string& function, const httplib::Request& request,
                                   httplib::Response& response) {
    if (!SampleApi::answers(function)) {
        response.status = 404;
        return;
    }
    // Form fields of the body; httplib has already decoded them into the parameters.
    const Value reply = api.call(function, SampleApi::Fields(request.params.begin(), request.params.end()));
    response.status = 200;
    response.set_content(ReplyEncoding::encode(reply.toJson()), kReplyContentType);
}

SampleServer::SampleServer(SampleStore& store) : impl_(std::make_unique<Impl>(store)) {
    Impl* impl = impl_.get();
    // One exchange per connection: a client's idle connection never holds a worker, or the stop, for the
    // keep-alive time.
    impl->server.set_keep_alive_max_count(1);
    impl->server.Post(SampleApi::kCommonInfoPath, [impl](const httplib::Request& request, httplib::Response& response) {
        impl->answerApi(SampleApi::kCommonInfoFunction, request, response);
    });
    impl->server.Post(R"(/api/([A-Za-z0-9_]+))", [impl](const httplib::Request& request, httplib::Response& response) {
        impl->answerApi(request.matches[1], request, response);
    });
    impl->server.Get(R"(/img/(icon|img|page)/([A-Za-z0-9_-]+)\.png)",
                     [impl](const httplib::Request& request, httplib::Response& response) {
        const std::string kind = request.matches[1];
        const std::optional<std::string> colour = impl->store.pictureColour(kind, request.matches[2]);
        if (!colour) {
            response.status = 404;
            return;
        }
        const bool page = kind == "page";
        response.set_content(SamplePng::solid(page ? kPageWidth : kIconSize, page ? kPageHeight : kIconSize, *colour),
                             "image/png");
    });
    impl->server.Get(R"(/banner/([A-Za-z0-9_]+))", [impl](const httplib::Request& request, httplib::Response& response) {
        const auto page = impl->store.home().bannerPage(request.matches[1], impl->store.rootPath());
        if (!page) {
            response.status = 404;
            return;
        }
        response.set_content(*page, "text/html; charset=utf-8");
    });
    impl->server.Get(R"(/web/([A-Za-z0-9_]+))", [impl](const httplib::Request& request, httplib::Response& response) {
        const auto page = impl->store.webPage(request.matches[1]);
        if (!page) {
            response.status = 404;
            return;
        }
        const auto& [title, text] = *page;
        std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + escapeHtml(title) +
                           "</title></head><body>";
        if (!title.empty()) html += "<h1>" + escapeHtml(title) + "</h1>";
        if (!text.empty()) html += "<p>" + escapeHtml(text) + "</p>";
        response.set_content(html + "</body></html>", "text/html; charset=utf-8");
    });
    SampleStorageRoutes::install(impl->server, store.objects());
}

SampleServer::~SampleServer() {
    stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int SampleServer::start(int port) {
    if (impl_->thread.joinable()) throw std::logic_error("the sample service is already running");
    httplib::Server& server = impl_->server;
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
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

int SampleServer::port() const { return impl_->port; }

std::string SampleServer::rootPath() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

void SampleServer::stop() { impl_->server.stop(); }
