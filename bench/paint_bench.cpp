// One full frame of the window: the launch chooser with its three choices, painted at scale 2 into the
// window's picture, as the window host repaints it after a change.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "account/AccountScreens.h"
#include "core/AppUtils.h"
#include "core/ScreenRegistry.h"
#include "home/HomeScreens.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/window/WindowFrame.h"
#include "platform/UsingPlatform.h"

namespace {

// The chooser as a second launch shows it once the start-up chain has succeeded.
std::shared_ptr<Window> chooserWindow() {
    RunLoop::main().setClock(std::make_shared<ManualClock>());
    registerHomeScreens();
    registerAccountScreens();
    UserDefaults::standard().setObject("Guide", true);
    AppUtils::sharedAppUtils().setBaseDic(Value::dictionary(
        {{"api_rootpath", "http://127.0.0.1:9"}, {"api_functions", Value::dictionary()}, {"app_key", "bench"}}));
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(NavigationController::create(ScreenRegistry::shared().makeScreen("ChooseLoginVC")));
    RunLoop::main().runPending();
    for (int i = 0; i < 3; ++i) NotificationCenter::defaultCenter().post("loadsuccess");
    RunLoop::main().advance(5);
    return window;
}

void BM_PaintChooserFrameAtScale2(benchmark::State& state) {
    std::string home = (std::filesystem::temp_directory_path() / "quillora-bench-XXXXXX").string();
    if (!mkdtemp(home.data())) {
        state.SkipWithError("no temporary app home");
        return;
    }
    AppPaths::setHome(home);
    const auto window = chooserWindow();
    WindowFrame frame;
    for (auto _ : state) {
        frame.repaint(*window, 2);
        benchmark::DoNotOptimize(frame.surface());
    }
    state.counters["pixels"] = 640 * 1136;
    RunLoop::main().reset();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}
BENCHMARK(BM_PaintChooserFrameAtScale2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
