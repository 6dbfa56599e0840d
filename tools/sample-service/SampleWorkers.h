#pragma once
// A set of the sample service's worker threads with a queue of bounded length: a job past the bound is
// refused at once, so that its caller answers "busy" rather than letting what waits for a worker grow.
// At stop() the jobs left still run (the service's stop makes them end at once) and the threads are
// joined.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class SampleWorkers {
public:
    SampleWorkers(int threads, std::size_t mostWaiting);
    ~SampleWorkers();  // stops
    SampleWorkers(const SampleWorkers&) = delete;
    SampleWorkers& operator=(const SampleWorkers&) = delete;

    // False, the job dropped, when `mostWaiting` jobs wait already or the workers have stopped.
    bool enqueue(std::function<void()> job);
    // Thread-safe; once.
    void stop();

private:
    void work();

    std::size_t mostWaiting_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
