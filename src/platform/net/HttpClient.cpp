#include "platform/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/foundation/ProcessObjects.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/ResponsePreparer.h"

namespace platform {

namespace {
// Longest sleep of the worker between looks at its handles (curl wakes it sooner for its own time-outs,
// and a new request or the stop wakes it at once); without transfers it sleeps until woken, so an idle
// app is not woken every second.
constexpr int kPollMilliseconds = 1000;
constexpr int kIdlePollMilliseconds = 3600 * 1000;
// The pause after a failed poll.
constexpr int kRestMilliseconds = 100;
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
        HttpRequest::Prepare prepare;
        // Only moved on the worker thread; run and released on the main thread.
        Completed completed;
        Failed failed;
        std::uint64_t generation = 0;
        std::weak_ptr<ProgressListeners> progress;
        std::uint64_t exchange = 0;  // its progress callback's key; 0 for none
    };

    Worker(RunLoop& loop, std::weak_ptr<int> alive, std::optional<MultiFailure> failure)
        : loop(loop), alive(std::move(alive)), failure(failure) {
        multi = failing(MultiCall::Init) ? nullptr : curl_multi_init();
        // Without a multi handle every request fails as it is sent.
        if (multi) thread = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        resting.notify_all();
        if (multi) {
            curl_multi_wakeup(multi);
            thread.join();
        }
        preparing->wait();
        // The worker has let go of every handle; what is left is released here, on the main thread.
        for (auto& pending : active) loop.completeExternalWork(pending->generation, {});
        for (auto& pending : incoming) loop.completeExternalWork(pending->generation, {});
        active.clear();
        incoming.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    void add(std::unique_ptr<Pending> pending) {
        if (!multi) {
            deliver(std::move(pending), multiError("curl_multi_init", CURLM_OUT_OF_MEMORY));
            return;
        }
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(pending));
        }
        resting.notify_all();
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
            for (auto& pending : fresh) start(std::move(pending));

            int running = 0;
            const CURLMcode performed =
                failing(MultiCall::Perform) ? injectedCode() : curl_multi_perform(multi, &running);
            if (performed != CURLM_OK) {
                endActive(multiError("curl_multi_perform", performed));
                rest();
                continue;
            }
            finishDone();
            const int wait = active.empty() ? kIdlePollMilliseconds : kPollMilliseconds;
            const CURLMcode polled =
                failing(MultiCall::Poll) ? injectedCode() : curl_multi_poll(multi, nullptr, 0, wait, nullptr);
            if (polled != CURLM_OK) {
                endActive(multiError("curl_multi_poll", polled));
                rest();
            }
        }
        for (auto& pending : active) curl_multi_remove_handle(multi, pending->transfer->handle());
    }

    void start(std::unique_ptr<Pending> pending) {
        CURL* easy = pending->transfer->start();
        if (!easy) {
            deliver(std::move(pending), HttpTransfer::errorFor(CURLE_FAILED_INIT, {}));
            return;
        }
        const CURLMcode added = failing(MultiCall::AddHandle) ? injectedCode() : curl_multi_add_handle(multi, easy);
        if (added != CURLM_OK) {
            deliver(std::move(pending), multiError("curl_multi_add_handle", added));
            return;
        }
        active.push_back(std::move(pending));
    }

    void finishDone() {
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
    }

    // The multi handle failed as a whole: every exchange under way ends with that error.
    void endActive(const HttpError& error) {
        for (auto& pending : active) {
            curl_multi_remove_handle(multi, pending->transfer->handle());
            deliver(std::move(pending), error);
        }
        active.clear();
    }

    // After a failed perform or poll: waits a little, or until a request or the stop comes, rather than spin on an
    // error that stays.
    void rest() {
        std::unique_lock lock(mutex);
        resting.wait_for(lock, std::chrono::milliseconds(kRestMilliseconds),
                         [this] { return stopping || !incoming.empty(); });
    }

    static HttpError multiError(const char* call, CURLMcode code) {
        HttpError error;
        error.kind = HttpError::Kind::Other;
        error.code = static_cast<int>(code);
        error.message = std::string(call) + ": " + curl_multi_strerror(code);
        return error;
    }

    bool failing(MultiCall call) const { return failure && failure->call == call; }
    CURLMcode injectedCode() const { return static_cast<CURLMcode>(failure->code); }

    void deliver(std::unique_ptr<Pending> pending, HttpResult result) {
        // The easy handle goes here, with the exchange; only the outcome travels on.
        pending->transfer.reset();
        auto* response = std::get_if<HttpResponse>(&result);
        if (!response || !pending->prepare) {
            post(loop, alive, *pending, std::move(result));
            return;
        }
        // A reply to work on goes to the preparer's thread, so this one carries on with the other exchanges.
        preparing->begin();
        ResponsePreparer::shared().async([&loop = loop, alive = alive, preparing = preparing,
                                          pending = std::shared_ptr<Pending>(std::move(pending)),
                                          response = std::move(*response)]() mutable {
            // Nobody is left to hear it once the client has gone.
            if (!alive.expired()) pending->prepare(response);
            pending->prepare = nullptr;
            post(loop, alive, *pending, std::move(response));
            preparing->end();
        });
    }

    // Replies on the preparer's thread: the client's end waits for them, as they post to its loop.
    struct Preparing {
        std::mutex mutex;
        std::condition_variable ended;
        int count = 0;  // guarded by mutex

        void begin() {
            std::lock_guard lock(mutex);
            ++count;
        }
        void end() {
            std::lock_guard lock(mutex);
            if (--count == 0) ended.notify_all();
        }
        void wait() {
            std::unique_lock lock(mutex);
            ended.wait(lock, [this] { return count == 0; });
        }
    };

    // Queues the outcome on the loop, taking the callbacks out of `pending`.
    static void post(RunLoop& loop, const std::weak_ptr<int>& alive, Pending& pending, HttpResult result) {
        loop.completeExternalWork(pending.generation, [alive, completed = std::move(pending.completed),
                                                       failed = std::move(pending.failed), result = std::move(result),
                                                       progress = pending.progress, exchange = pending.exchange] {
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
    std::optional<MultiFailure> failure;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::condition_variable resting;
    bool stopping = false;                          // guarded by mutex
    std::deque<std::unique_ptr<Pending>> incoming;  // guarded by mutex
    std::vector<std::unique_ptr<Pending>> active;   // worker thread only, until joined
    std::thread thread;
    std::shared_ptr<Preparing> preparing = std::make_shared<Preparing>();
};

HttpClient& HttpClient::shared() { return ProcessObjects::get<HttpClient>(); }

HttpClient::HttpClient(RunLoop& loop, std::optional<MultiFailure> failure)
    : loop_(loop), alive_(std::make_shared<int>(0)), progress_(std::make_shared<ProgressListeners>()) {
    HttpTransfer::initializeLibrary();
    worker_ = std::make_unique<Worker>(loop_, alive_, failure);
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
    HttpRequest::Prepare prepare = std::move(request.prepare);
    request.prepare = nullptr;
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
    pending->prepare = std::move(prepare);
    pending->completed = std::move(completed);
    pending->failed = std::move(failed);
    pending->generation = loop_.beginExternalWork();
    worker_->add(std::move(pending));
}

}  // namespace platform
