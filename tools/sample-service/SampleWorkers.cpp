/*
 * Runs queued jobs on a fixed set of threads. enqueue adds a job under the lock and wakes one
 * worker, each worker pops a job and runs it outside the lock, and stop wakes every worker and
 * then joins them.
 */
#include "SampleWorkers.h"

SampleWorkers::SampleWorkers(int threads, std::size_t mostWaiting) : mostWaiting_(mostWaiting) {
    threads_.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

SampleWorkers::~SampleWorkers() { stop(); }

bool SampleWorkers::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || jobs_.size() >= mostWaiting_) return false;
        jobs_.push_back(std::move(job));
    }
    changed_.notify_one();
    return true;
}

void SampleWorkers::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    changed_.notify_all();
    // A job that calls stop runs on one of these threads, and a thread cannot join itself, so that
    // one thread is skipped.
    for (std::thread& thread : threads_)
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
}

void SampleWorkers::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // The queue can only be empty here when stopping, so workers keep draining queued jobs
            // after stop and return once none are left.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}
