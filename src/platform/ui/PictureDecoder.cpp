#include "platform/ui/PictureDecoder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

struct PictureDecoder::State {
    struct Job {
        std::string bytes;
        std::uint64_t work;
        Delivered delivered;
    };

    State(RunLoop& loop, Decode decode) : loop(loop), decode(std::move(decode)) {}

    RunLoop& loop;
    Decode decode;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    int idle = 0;
    std::vector<std::thread> workers;

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                ++idle;
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                --idle;
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            std::shared_ptr<Image> image = decode(job.bytes);
            // The delivery, and the callers' objects it holds, end on the main thread.
            loop.completeExternalWork(job.work, [delivered = std::move(job.delivered), image = std::move(image)] {
                if (delivered) delivered(image);
            });
        }
    }
};

PictureDecoder::PictureDecoder(RunLoop& loop, Decode decode)
    : state_(std::make_shared<State>(
          loop, decode ? std::move(decode) : [](std::string_view bytes) {
              std::shared_ptr<Image> image = Image::fromData(bytes);
              if (image) image->makeReducedLevels();
              return image;
          })) {}

PictureDecoder::~PictureDecoder() {
    std::deque<State::Job> dropped;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        dropped.swap(state_->jobs);
    }
    state_->wake.notify_all();
    for (auto& worker : state_->workers) worker.join();
    for (auto& job : dropped) state_->loop.completeExternalWork(job.work, {});
}

void PictureDecoder::decode(std::string bytes, Delivered delivered) {
    const std::uint64_t work = state_->loop.beginExternalWork();
    {
        std::lock_guard lock(state_->mutex);
        state_->jobs.push_back(State::Job{std::move(bytes), work, std::move(delivered)});
        // A worker more only when none waits for work, up to the bound.
        if (state_->idle < static_cast<int>(state_->jobs.size()) &&
            state_->workers.size() < static_cast<std::size_t>(kWorkers))
            state_->workers.emplace_back([state = state_] { state->run(); });
    }
    state_->wake.notify_one();
}

}  // namespace platform
