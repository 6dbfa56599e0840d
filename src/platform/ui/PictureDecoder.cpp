#include "platform/ui/PictureDecoder.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <utility>

#include "platform/foundation/TaskRunner.h"
#include "platform/ui/ImageMemoryCache.h"

namespace platform {

namespace {

std::shared_ptr<Image> decodeForShowing(std::string_view bytes) {
    std::shared_ptr<Image> image = Image::fromData(bytes);
    if (image) image->makeReducedLevels();
    return image;
}

}  // namespace

// Every request's bookkeeping is the main thread's; a worker gets only the bytes (or the read) and the
// request's number, and its outcome comes back to the main thread by the loop, where the request's
// external work ends. Jobs hold the state weakly and never take it on a worker, so it always ends on the
// main thread, with the callers' callbacks.
struct PictureDecoder::State {
    struct Request {
        std::string bytes;
        Read read;              // until the bytes are read
        bool measured = false;  // the bytes are in hand and their size known
        std::size_t cost = 0;   // bytes of pixels, reduced copies included
        bool reserved = false;  // the cost is counted in the budget
        Wanted wanted;
        Delivered delivered;
        std::uint64_t work = 0;
    };

    State(ImageMemoryCache& budget, RunLoop& loop, Decode decode)
        : budget(budget), loop(loop), decode(decode ? std::move(decode) : decodeForShowing) {}

    ImageMemoryCache& budget;
    RunLoop& loop;
    const Decode decode;
    std::weak_ptr<State> self;
    // By number, which is the order asked in.
    std::map<std::uint64_t, Request> requests;
    std::deque<std::uint64_t> waiting;  // in order
    std::uint64_t lastNumber = 0;
    std::array<std::unique_ptr<TaskRunner>, kWorkers> runners;
    std::array<bool, kWorkers> busy{};

    void ask(Request request) {
        request.work = loop.beginExternalWork();
        const std::uint64_t number = ++lastNumber;
        requests.emplace(number, std::move(request));
        waiting.push_back(number);
        start();
    }

    // Starts what waits, oldest first, while a worker is free and the budget has room. Requests nobody
    // wants any more are dropped first, wherever they wait, and their bytes with them.
    void start() {
        std::erase_if(waiting, [this](std::uint64_t number) {
            const Request& request = requests.at(number);
            if (!request.wanted || request.wanted()) return false;
            end(number, Outcome::Dropped);
            return true;
        });
        while (!waiting.empty()) {
            const int worker = freeWorker();
            if (worker < 0) return;
            const std::uint64_t number = waiting.front();
            Request& request = requests.at(number);
            if (request.measured && !budget.reserve(request.cost)) return;  // until a decode in flight ends
            waiting.pop_front();
            request.reserved = request.measured;
            if (request.measured) decodeOn(worker, number, request);
            else measureOn(worker, number, request);
        }
    }

    int freeWorker() {
        for (int worker = 0; worker < kWorkers; ++worker) {
            if (busy[static_cast<std::size_t>(worker)]) continue;
            auto& runner = runners[static_cast<std::size_t>(worker)];
            if (!runner) runner = std::make_unique<TaskRunner>("pictures-" + std::to_string(worker + 1));
            return worker;
        }
        return -1;
    }

    TaskRunner& occupy(int worker) {
        busy[static_cast<std::size_t>(worker)] = true;
        return *runners[static_cast<std::size_t>(worker)];
    }

    // On a worker: the bytes (read when they have to be) and the size they decode to.
    void measureOn(int worker, std::uint64_t number, Request& request) {
        occupy(worker).post(
            [weak = self, loop = &loop, number, worker, bytes = std::move(request.bytes),
             read = std::move(request.read)]() mutable {
                std::optional<std::string> found = read ? read() : std::optional(std::move(bytes));
                read = nullptr;
                int width = 0, height = 0;
                const bool sized = found && Image::decodedSize(*found, width, height);
                const std::size_t cost = sized ? Image::shownBytes(width, height) : 0;
                loop->post([weak, number, worker, found = std::move(found), sized, cost]() mutable {
                    if (auto state = weak.lock()) state->measured(worker, number, std::move(found), sized, cost);
                });
            },
            [weak = self, loop = &loop, number, worker](const std::string&) {
                loop->post([weak, number, worker] {
                    if (auto state = weak.lock()) state->measured(worker, number, std::nullopt, false, 0);
                });
            });
    }

    void measured(int worker, std::uint64_t number, std::optional<std::string> bytes, bool sized, std::size_t cost) {
        busy[static_cast<std::size_t>(worker)] = false;
        const auto found = requests.find(number);
        if (found != requests.end()) {
            if (!bytes) {
                end(number, Outcome::Unread);
            } else if (!sized) {
                end(number, Outcome::Failed);  // no header a decode could start from
            } else {
                found->second.bytes = std::move(*bytes);
                found->second.measured = true;
                found->second.cost = cost;
                // Back in its place among the waiting: oldest first.
                waiting.insert(std::upper_bound(waiting.begin(), waiting.end(), number), number);
            }
        }
        start();
    }

    void decodeOn(int worker, std::uint64_t number, Request& request) {
        occupy(worker).post(
            [weak = self, loop = &loop, decode = decode, number, worker, bytes = std::move(request.bytes)]() mutable {
                std::shared_ptr<Image> image = decode(bytes);
                std::string().swap(bytes);  // the encoded picture goes before the decoded one travels
                loop->post([weak, number, worker, image = std::move(image)] {
                    if (auto state = weak.lock()) state->decoded(worker, number, image);
                });
            },
            [weak = self, loop = &loop, number, worker](const std::string&) {
                loop->post([weak, number, worker] {
                    if (auto state = weak.lock()) state->decoded(worker, number, nullptr);
                });
            });
    }

    void decoded(int worker, std::uint64_t number, const std::shared_ptr<Image>& image) {
        busy[static_cast<std::size_t>(worker)] = false;
        auto node = requests.extract(number);
        if (!node.empty()) {
            Request& request = node.mapped();
            // The room goes back before the picture reaches its caller, who may hold it in the budget's cache.
            if (request.reserved) budget.release(request.cost);
            loop.completeExternalWork(request.work, {});
            Delivered delivered = std::move(request.delivered);
            node = {};
            if (delivered) delivered(image ? Outcome::Decoded : Outcome::Failed, image);
        }
        start();
    }

    // Ends a request that never reached a decode, on a later turn.
    void end(std::uint64_t number, Outcome outcome) {
        auto node = requests.extract(number);
        Request& request = node.mapped();
        loop.completeExternalWork(request.work, [delivered = std::move(request.delivered), outcome] {
            if (delivered) delivered(outcome, nullptr);
        });
    }
};

PictureDecoder::PictureDecoder(ImageMemoryCache& budget, RunLoop& loop, Decode decode)
    : state_(std::make_shared<State>(budget, loop, std::move(decode))) {
    state_->self = state_;
}

PictureDecoder::~PictureDecoder() {
    // Drops what has not started and waits for what is under way; what they post finds the state gone.
    for (auto& runner : state_->runners)
        if (runner) runner->stop();
    for (auto& [number, request] : state_->requests) {
        if (request.reserved) state_->budget.release(request.cost);
        state_->loop.completeExternalWork(request.work, {});
    }
}

void PictureDecoder::decode(std::string bytes, Delivered delivered, Wanted wanted) {
    State::Request request;
    request.bytes = std::move(bytes);
    request.delivered = std::move(delivered);
    request.wanted = std::move(wanted);
    state_->ask(std::move(request));
}

void PictureDecoder::decodeRead(Read read, Delivered delivered, Wanted wanted) {
    State::Request request;
    request.read = std::move(read);
    request.delivered = std::move(delivered);
    request.wanted = std::move(wanted);
    state_->ask(std::move(request));
}

}  // namespace platform
