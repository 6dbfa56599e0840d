// Paging my notes through 100, 1000 and 10 000 notes (pages of 10, as the service sends them) against the
// fixture service over loopback, the screen in a window on the manual clock. For each list it prints the
// main thread's CPU time per load-more while the first hundred rows arrive and while the last hundred
// do, their ratio, and the CPU time of the whole paging (main thread, and the process with the service).
// Run on a Release build without sanitizers.

#include <time.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/SampleChinese.h"
#include "core/AppUtils.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Localization.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "review/MyNotesVC.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr int kPageSize = 10;

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Notes first..first+count-1: points of one line, a note of one to four lines.
Value page(int first, int count, int total) {
    Value notes = Value::array();
    for (int id = first; id < first + count; ++id)
        notes.append(Value::dictionary({{"id", id},
                                        {"qid", 10000 + id},
                                        {"points", sampleChinese(id, 8 + id % 5)},
                                        {"time_text", "12-01 08:00"},
                                        {"content", sampleChinese(id + 3, 15 + (id * 37) % 60)}}));
    return Value::dictionary(
        {{"notes", notes}, {"datas", total}, {"next", first + count <= total}, {"last_id", first + count - 1}});
}

bool runUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        RunLoop::main().runPending();
        if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

double average(const std::vector<double>& values, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += values[i];
    return to > from ? sum / static_cast<double>(to - from) : 0;
}

bool pageThrough(int total) {
    TestEnvironment environment;
    TemporaryHome home;
    FixtureService service;
    Localization::setTable({});
    AppUtils& utils = AppUtils::sharedAppUtils();
    utils.setKAPI_BASE_URL(service.rootPath());
    utils.setKAPI_METHOD(service.apiFunctions());
    utils.setKAPI_KEY("pylox");
    for (int first = 1; first <= total; first += kPageSize)
        service.enqueue(MyNotesVC::kFunction, FixtureReply::ok(page(first, kPageSize, total)));

    auto navigation = NavigationController::create(std::make_shared<ViewController>());
    auto window = std::make_shared<Window>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    RunLoop::main().runPending();

    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double mainStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    auto screen = std::make_shared<MyNotesVC>();
    navigation->pushViewController(screen, false);
    if (!runUntil([&] { return screen->notes().count() == kPageSize; })) return false;

    // Each load-more from the user's scroll to the end (which starts it) until its page is in the table.
    std::vector<double> perLoad;
    while (screen->notes().hasMore()) {
        const auto& table = screen->tableView();
        const std::size_t before = screen->notes().count();
        const double start = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        table->setContentOffset(
            {0, std::max(0.0, table->contentSize().height + table->contentInset().bottom - table->bounds().height())});
        if (!runUntil([&] { return screen->notes().count() > before; })) return false;
        perLoad.push_back(cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start);
    }
    const double mainTotal = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
    const double processTotal = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;

    // The load-mores that bring the first hundred rows (the first page is the refresh) and the last hundred.
    const std::size_t hundred = 100 / kPageSize;
    const std::size_t firstEnd = std::min(perLoad.size(), hundred - 1);
    const std::size_t lastStart = perLoad.size() > hundred ? perLoad.size() - hundred : 0;
    const double first = average(perLoad, 0, firstEnd) * 1e3;
    const double last = average(perLoad, lastStart, perLoad.size()) * 1e3;
    std::printf("%6d rows: %4zu load-mores, main thread per load-more %.2f ms (first 100 rows) %.2f ms (last 100 "
                "rows), ratio %.2f; CPU main thread %.2f s, process %.2f s\n",
                total, perLoad.size(), first, last, first > 0 ? last / first : 0.0, mainTotal, processTotal);
    return static_cast<int>(screen->notes().count()) == total;
}

}  // namespace

int main() {
    Screen::main().setSize(Size{320, 568});
    for (int total : {100, 1000, 10000}) {
        if (!pageThrough(total)) {
            std::printf("%d rows: paging stopped short\n", total);
            return 1;
        }
    }
    return 0;
}
