#pragma once
// A callback that runs a screen's action while the screen lives: the views and timers that hold it
// must not keep the screen.

#include <functional>
#include <memory>

template <typename Screen>
std::function<void()> weakAction(const std::shared_ptr<Screen>& screen, void (Screen::*action)()) {
    std::weak_ptr<Screen> weak = screen;
    return [weak, action] {
        if (auto self = weak.lock()) ((*self).*action)();
    };
}
