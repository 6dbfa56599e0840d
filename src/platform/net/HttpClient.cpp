#include "platform/net/HttpClient.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/foundation/ProcessObjects.h"
#include "platform/net/HttpTransfer.h"

namespace platform {

namespace {
// Longest sleep of the worker between looks at its handles (curl wakes it sooner for its own time-outs,
// and a new request or the stop wakes it at once); without transfers it sleeps until woken, so an idle
// app is not woken every second.
constexpr int kPollMilliseconds = 1000;
constexpr int kIdlePollMilliseconds = 3600 * 1000;
}  // namespace

struct HttpClient::ProgressListeners {
    std::unordered_map<std::uint64_t, HttpRequest::Progress> byExchange;
    std::uint64_t lastExchange = 0;

    // Posted from the worker; runs on the main thread.
    static void report(const std::weak_ptr<ProgressListeners>& weak, std::uint64_t exchange, std::int64_t received,
                       std::int64_t expected) {
        auto listeners = weak.lock();
        if (!listeners) return;
        const auto found = listeners->byExchange.find(exchange);
        // A copy: the callback may start another exchange, which changes the table.
        const HttpRequest::Progress progress = found == listeners->byExchange.end() ? nullptr : found->second;
        if (progress) progress(received, expected);
    }
    static void forget(const std::weak_ptr<ProgressListeners>& weak, std::uint64_t exchange) {
        if (auto listeners = weak.lock()) listeners->byExchange.erase(exchange);
    }
};

struct HttpClient::Worker {
    struct Pending {
        std::unique_ptr<HttpTransfer> transfer;
        // Only moved on the worker thread; run and released on the main thread.
        Completed completed;
        Failed failed;
        std::uint64_t generation = 0;
        std::weak_ptr<ProgressListeners> progress;
        std::uint64_t exchange = 0;  // its progress callback's key; 0 for none
    };

    Worker(RunLoop& loop, std::weak_ptr<int> alive) : loop(loop), alive(std::move(alive)) {
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        // The worker has let go of every handle; what is left is released here, on the main thread.
        for (auto& pending : active) loop.completeExternalWork(pending->generation, {});
        for (auto& pending : incoming) loop.completeExternalWork(pending->generation, {});
        active.clear();
        incoming.clear();
        curl_multi_cleanup(multi);
    }

    void add(std::unique_ptr<Pending> pending) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(pending));
        }
        curl_multi_wakeup(multi);
    }

    void run() {
        for (;;) {
            std::deque<std::unique_ptr<Pending>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                fresh.swap(incoming);
            }
            for (auto& pending : fresh) {
                CURL* easy = pending->transfer->start();
                if (!easy) {
                    deliver(std::move(pending), HttpTransfer::errorFor(CURLE_FAILED_INIT, {}));
                    continue;
                }
                curl_multi_add_handle(multi, easy);
                active.push_back(std::move(pending));
            }

            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                const CURLcode code = message->data.result;
                auto found = std::find_if(active.begin(), active.end(),
                                          [easy](const auto& p) { return p->transfer->handle() == easy; });
                curl_multi_remove_handle(multi, easy);
                if (found == active.end()) continue;
                auto pending = std::move(*found);
                active.erase(found);
                HttpResult result = pending->transfer->finish(code);
                deliver(std::move(pending), std::move(result));
            }
            curl_multi_poll(multi, nullptr, 0, active.empty() ? kIdlePollMilliseconds : kPollMilliseconds, nullptr);
        }
        for (auto& pending : active) curl_multi_remove_handle(multi, pending->transfer->handle());
    }

    void deliver(std::unique_ptr<Pending> pending, HttpResult result) {
        loop.completeExternalWork(pending->generation, [alive = alive, completed = std::move(pending->completed),
                                                        failed = std::move(pending->failed), result = std::move(result),
                                                        progress = pending->progress, exchange = pending->exchange] {
            if (alive.expired()) return;
            if (exchange) ProgressListeners::forget(progress, exchange);
            if (const auto* response = std::get_if<HttpResponse>(&result)) {
                if (completed) completed(*response);
            } else if (failed) {
                failed(std::get<HttpError>(result));
            }
        });
    }

    RunLoop& loop;
    std::weak_ptr<int> alive;
    CURLM* multi = nullptr;
    std::mutex mutex;
    bool stopping = false;                          // guarded by mutex
    std::deque<std::unique_ptr<Pending>> incoming;  // guarded by mutex
    std::vector<std::unique_ptr<Pending>> active;   // worker thread only, until joined
    std::thread thread;
};

HttpClient& HttpClient::shared() { return ProcessObjects::get<HttpClient>(); }

HttpClient::HttpClient(RunLoop& loop)
    : loop_(loop), alive_(std::make_shared<int>(0)), progress_(std::make_shared<ProgressListeners>()) {
    HttpTransfer::initializeLibrary();
    worker_ = std::make_unique<Worker>(loop_, alive_);
}

HttpClient::~HttpClient() {
    alive_.reset();
    worker_.reset();
    progress_.reset();
}

void HttpClient::send(HttpRequest request, Completed completed, Failed failed) {
    auto pending = std::make_unique<Worker::Pending>();
    HttpRequest::Progress progress = std::move(request.progress);
    request.progress = nullptr;
    pending->transfer = std::make_unique<HttpTransfer>(std::move(request));
    if (progress) {
        const std::uint64_t exchange = ++progress_->lastExchange;
        progress_->byExchange.emplace(exchange, std::move(progress));
        pending->progress = progress_;
        pending->exchange = exchange;
        // The worker holds the table weakly, so the callback never ends on its thread.
        pending->transfer->reportProgress(
            [&loop = loop_, weak = pending->progress, exchange](std::int64_t received, std::int64_t expected) {
                loop.post([weak, exchange, received, expected] {
                    ProgressListeners::report(weak, exchange, received, expected);
                });
            });
    }
    pending->completed = std::move(completed);
    pending->failed = std::move(failed);
    pending->generation = loop_.beginExternalWork();
    worker_->add(std::move(pending));
}

}  // namespace platform
