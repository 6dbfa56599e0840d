/*
 * Keeps one shared State that queues banners and shows them one at a time. show records a banner,
 * enqueues it and calls showNext. The shown banner's timer calls beginLeaving, which removes it
 * and starts a gap timer; that timer's finishLeaving calls showNext again. The queue therefore
 * drains only through this timer chain on the main run loop.
 */
#include "platform/ui/BannerPresenter.h"

#include <deque>

#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
struct Pending {
    std::shared_ptr<Banner> banner;
    std::weak_ptr<View> host;
};

// current and leaving each block showNext: either a banner is on screen, or the gap after one is
// still running.
struct State {
    std::deque<Pending> queue;
    std::shared_ptr<Banner> current;
    bool leaving = false;  // the current banner's slide-out is under way
    std::shared_ptr<Timer> timer;
    std::weak_ptr<ViewController> defaultHost;
    std::vector<BannerPresenter::Record> history;
};

State& state() { return ProcessObjects::get<State>(); }

bool inWindow(const std::shared_ptr<View>& v) { return v && v->window(); }

// Tries the requested view, then the default host's loaded view, each only if it is in a window,
// then the key window, which may be null.
std::shared_ptr<View> resolveHost(const std::weak_ptr<View>& asked) {
    if (auto v = asked.lock(); inWindow(v)) return v;
    if (auto host = state().defaultHost.lock()) {
        if (const auto& v = host->viewIfLoaded(); inWindow(v)) return v;
    }
    return Application::shared().keyWindow();
}

void showNext();

void finishLeaving() {
    auto& s = state();
    s.leaving = false;
    s.timer.reset();
    showNext();
}

void beginLeaving() {
    auto& s = state();
    if (s.current) s.current->removeFromSuperview();
    s.current.reset();
    s.leaving = true;
    s.timer = RunLoop::main().after(BannerPresenter::kAnimationDuration, finishLeaving);
}

void showNext() {
    auto& s = state();
    // The loop passes over banners with no host and stops once one becomes current. Each banner
    // stays 1.8 seconds (0.3 + 1.5). After it is removed the next waits 0.3 more, so banners start
    // 2.1 seconds apart.
    while (!s.current && !s.leaving && !s.queue.empty()) {
        Pending next = std::move(s.queue.front());
        s.queue.pop_front();
        auto host = resolveHost(next.host);
        if (!host) continue;  // nowhere to show it
        next.banner->fitToWidth(host->bounds().width(), Application::shared().statusBarHeight());
        host->addSubview(next.banner);
        s.current = next.banner;
        s.timer = RunLoop::main().after(BannerPresenter::kAnimationDuration + BannerPresenter::kDisplayDuration,
                                        beginLeaving);
    }
}
}  // namespace

void BannerPresenter::showError(const std::string& title, const std::string& subtitle,
                                const std::shared_ptr<ViewController>& host) {
    show(BannerKind::Error, title, subtitle, host);
}

void BannerPresenter::showSuccess(const std::string& title, const std::string& subtitle,
                                  const std::shared_ptr<ViewController>& host) {
    show(BannerKind::Success, title, subtitle, host);
}

void BannerPresenter::show(BannerKind kind, const std::string& title, const std::string& subtitle,
                           const std::shared_ptr<ViewController>& host) {
    auto& s = state();
    std::string shown = Localization::lookup(title);
    // Only the title goes through the lookup; the subtitle is recorded and shown as given.
    s.history.push_back(Record{kind, shown, subtitle});
    std::weak_ptr<View> hostView;
    // A screen whose view is not loaded leaves hostView empty, so its banner falls back to the
    // default host or the key window when its turn comes.
    if (host) hostView = host->viewIfLoaded();
    s.queue.push_back(Pending{std::make_shared<Banner>(kind, shown, subtitle), hostView});
    showNext();
}

void BannerPresenter::setDefaultHost(const std::shared_ptr<ViewController>& host) { state().defaultHost = host; }

std::shared_ptr<ViewController> BannerPresenter::defaultHost() { return state().defaultHost.lock(); }

std::shared_ptr<Banner> BannerPresenter::currentBanner() { return state().current; }

std::size_t BannerPresenter::queuedCount() { return state().queue.size(); }

const std::vector<BannerPresenter::Record>& BannerPresenter::history() { return state().history; }

void BannerPresenter::forgetAll() {
    auto& s = state();
    // Invalidating the timer keeps a pending beginLeaving or finishLeaving from acting on the
    // fresh State. Queued banners were never added to a view, so only the current one needs
    // removing.
    if (s.timer) s.timer->invalidate();
    if (s.current) s.current->removeFromSuperview();
    s = State{};
}

}  // namespace platform
