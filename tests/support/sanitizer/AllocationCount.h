#pragma once
// Counts the heap a piece of code asks for, through the AddressSanitizer allocator's hooks: every
// block's size, whether freed or not, so the sum bounds the code's peak from above. Unavailable
// (available() false) in a build without the sanitizer.
//
//   AllocationCount::Tally tally = AllocationCount::during([&] { decode(bytes); });
//   EXPECT_LT(tally.total, 1u << 20);
#include <atomic>
#include <cstddef>
#include <functional>

extern "C" {
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
__attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                                        std::size_t),
                                                                    void (*free_hook)(const volatile void*));
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)
}

class AllocationCount {
public:
    struct Tally {
        std::size_t total = 0;    // every block's size added up
        std::size_t largest = 0;  // the largest single block
    };

    static bool available() { return installed(); }

    // Counts what `work` allocates on any thread while it runs.
    static Tally during(const std::function<void()>& work) {
        counting().store(false);
        total().store(0);
        largest().store(0);
        counting().store(installed());
        work();
        counting().store(false);
        return Tally{total().load(), largest().load()};
    }

private:
    static std::atomic<bool>& counting() {
        static std::atomic<bool> on{false};
        return on;
    }
    static std::atomic<std::size_t>& total() {
        static std::atomic<std::size_t> bytes{0};
        return bytes;
    }
    static std::atomic<std::size_t>& largest() {
        static std::atomic<std::size_t> bytes{0};
        return bytes;
    }
    static void onMalloc(const volatile void*, std::size_t size) {
        if (!counting().load(std::memory_order_relaxed)) return;
        total().fetch_add(size, std::memory_order_relaxed);
        std::size_t seen = largest().load(std::memory_order_relaxed);
        while (size > seen && !largest().compare_exchange_weak(seen, size, std::memory_order_relaxed)) {}
    }
    static void onFree(const volatile void*) {}
    // Hooks cannot be taken out again, so they are put in once and switched on and off.
    static bool installed() {
        static const bool done = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                 __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
        return done;
    }
};
