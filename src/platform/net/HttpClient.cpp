#include "platform/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/TaskRunner.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/ReplyDelivery.h"

namespace platform {

namespace {
// Longest sleep of the loop between looks at its handles (curl wakes it sooner for its own time-outs,
// and a new request or the stop wakes it at once); without transfers it sleeps until woken, so an idle
// app is not woken every second.
constexpr int kPollMilliseconds = 1000;
constexpr int kIdlePollMilliseconds = 3600 * 1000;
// The longest sleep once libcurl could not wake the loop: what a new request or the stop may wait.
constexpr int kUnwakeablePollMilliseconds = 50;
// The pause after a failed perform or poll, rather than spin on an error that stays.
constexpr double kRestSeconds = 0.1;

HttpError multiError(const char* call, CURLMcode code) {
    HttpError error;
    error.kind = HttpError::Kind::Other;
    error.code = static_cast<int>(code);
    error.message = std::string(call) + ": " + curl_multi_strerror(code);
    return error;
}
}  // namespace

struct HttpClient::ProgressListeners {
    std::unordered_map<std::uint64_t, HttpRequest::Progress> byExchange;
    std::uint64_t lastExchange = 0;

    // Posted from the loop; runs on the main thread.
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
        std::shared_ptr<TaskRunner> prepareOn;
        // Made on the main thread, only moved on the loop, run and released on the main thread.
        ReplyDelivery::Outcome outcome;
        std::uint64_t work = 0;
    };

    // Outcomes handed to a runner and not yet queued on the loop: the client's end waits for them, as they
    // post to its loop.
    struct HandedOver {
        std::mutex mutex;
        std::condition_variable none;
        int count = 0;  // guarded by mutex

        void add() {
            std::lock_guard lock(mutex);
            ++count;
        }
        void queued() {
            std::lock_guard lock(mutex);
            if (--count == 0) none.notify_all();
        }
        void wait() {
            std::unique_lock lock(mutex);
            none.wait(lock, [this] { return count == 0; });
        }
    };

    explicit Worker(RunLoop& loop) : loop(loop) {
        multi = curl_multi_init();
        // Without a multi handle every request fails as it is sent.
        if (!multi) return;
        // A wakeup that fails now never works (libcurl has no socket pair to wake the poll with).
        wakeUp();
        runner = std::make_unique<TaskRunner>("http", [this] { wakeUp(); });
        postLoop();
    }

    ~Worker() {
        if (runner) runner->stop();
        handedOver->wait();
        // The loop has let go of every handle; what is left is released here, on the main thread.
        for (auto& pending : active) loop.completeExternalWork(pending->work, {});
        for (auto& pending : incoming) loop.completeExternalWork(pending->work, {});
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
            std::unique_lock lock(mutex);
            if (!ended) {
                incoming.push_back(std::move(pending));
                lock.unlock();
                wakeUp();
                return;
            }
        }
        HttpError error;
        error.message = "The HTTP client has stopped";
        deliver(std::move(pending), error);
    }

    // Thread-safe.
    void wakeUp() {
        if (curl_multi_wakeup(multi) != CURLM_OK) unwakeable = true;
    }

    void postLoop() {
        runner->post([this] { run(); },
                     [this](const std::string& what) {
                         // Something the loop called threw: what was under way ends with that, and the loop starts
                         // again unless the runner is stopping.
                         HttpError error;
                         error.message = "The HTTP client's loop failed: " + what;
                         endActive(error);
                         if (runner->pause(kRestSeconds)) postLoop();
                         else end();
                     },
                     [this] { end(); });
    }

    // No loop takes requests any more: later ones fail as they are sent.
    void end() {
        std::lock_guard lock(mutex);
        ended = true;
    }

    // The client's runner's one job, until the runner stops.
    void run() {
        while (!runner->stopping()) {
            std::deque<std::unique_ptr<Pending>> fresh;
            {
                std::lock_guard lock(mutex);
                fresh.swap(incoming);
            }
            for (auto& pending : fresh) start(std::move(pending));

            int running = 0;
            const CURLMcode performed = curl_multi_perform(multi, &running);
            if (performed != CURLM_OK) {
                endActive(multiError("curl_multi_perform", performed));
                runner->pause(kRestSeconds);
                continue;
            }
            finishDone();
            const int wait = unwakeable       ? kUnwakeablePollMilliseconds
                             : active.empty() ? kIdlePollMilliseconds
                                              : kPollMilliseconds;
            const CURLMcode polled = curl_multi_poll(multi, nullptr, 0, wait, nullptr);
            if (polled != CURLM_OK) {
                endActive(multiError("curl_multi_poll", polled));
                runner->pause(kRestSeconds);
            }
        }
        for (auto& pending : active) curl_multi_remove_handle(multi, pending->transfer->handle());
        end();
    }

    void start(std::unique_ptr<Pending> pending) {
        if (auto error = pending->transfer->start()) {
            deliver(std::move(pending), std::move(*error));
            return;
        }
        const CURLMcode added = curl_multi_add_handle(multi, pending->transfer->handle());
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

    void deliver(std::unique_ptr<Pending> pending, HttpResult result) {
        // The easy handle goes here, with the exchange; only the outcome travels on.
        pending->transfer.reset();
        handedOver->add();
        ReplyDelivery::deliver(loop, pending->work, pending->prepareOn, std::move(pending->prepare), std::move(result),
                               std::move(pending->outcome), [handedOver = handedOver] { handedOver->queued(); });
    }

    RunLoop& loop;
    CURLM* multi = nullptr;
    std::atomic<bool> unwakeable = false;
    std::mutex mutex;
    std::deque<std::unique_ptr<Pending>> incoming;  // guarded by mutex
    bool ended = false;                             // guarded by mutex: the loop has ended
    std::vector<std::unique_ptr<Pending>> active;   // the loop's only, until the runner has stopped
    std::shared_ptr<HandedOver> handedOver = std::make_shared<HandedOver>();
    // Last: it stops (and so uses the members above) first.
    std::unique_ptr<TaskRunner> runner;
};

HttpClient& HttpClient::shared() { return ProcessObjects::get<HttpClient>(); }

HttpClient::HttpClient(RunLoop& loop)
    : loop_(loop), alive_(std::make_shared<int>(0)), progress_(std::make_shared<ProgressListeners>()) {
    HttpTransfer::initializeLibrary();
    worker_ = std::make_unique<Worker>(loop_);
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
    std::weak_ptr<int> alive = alive_;
    // Nobody is left to hear it once the client has gone.
    if (request.prepare)
        pending->prepare = [alive, prepare = std::move(request.prepare)](HttpResponse& response) {
            if (!alive.expired()) prepare(response);
        };
    request.prepare = nullptr;
    pending->prepareOn = ReplyDelivery::runnerFor(request);
    request.prepareOn = nullptr;
    pending->transfer = std::make_unique<HttpTransfer>(std::move(request));
    std::weak_ptr<ProgressListeners> listeners;
    std::uint64_t exchange = 0;  // its progress callback's key; 0 for none
    if (progress) {
        exchange = ++progress_->lastExchange;
        progress_->byExchange.emplace(exchange, std::move(progress));
        listeners = progress_;
        // The loop holds the table weakly, so the callback never ends on its thread.
        pending->transfer->reportProgress(
            [&loop = loop_, listeners, exchange](std::int64_t received, std::int64_t expected) {
                loop.post([listeners, exchange, received, expected] {
                    ProgressListeners::report(listeners, exchange, received, expected);
                });
            });
    }
    pending->outcome = [alive, listeners, exchange,
                        outcome =
                            ReplyDelivery::outcomeOf(std::move(completed), std::move(failed))](HttpResult result) {
        if (alive.expired()) return;
        if (exchange) ProgressListeners::forget(listeners, exchange);
        outcome(std::move(result));
    };
    pending->work = loop_.beginExternalWork();
    worker_->add(std::move(pending));
}

}  // namespace platform
