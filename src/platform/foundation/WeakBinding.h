#pragma once
// Callbacks bound weakly to their owner (a view, a screen, a manager: any object held by std::shared_ptr
// whose class derives from std::enable_shared_from_this). A bound callback runs the function with the
// owner, kept alive for the call, while the owner lives; once it is gone the call is dropped.
//
//   back->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &DetailScreen::pop));
//   RunLoop::main().after(1, bindWeak(this, [](Banner& banner) { banner.hide(); }));
//
// The function takes the owner first, then the callback's arguments; one that takes only the owner
// ignores them. LatestCall adds "only the latest counts" for a series of calls such as image loads.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// Calls the function with the owner and the arguments, or with the owner alone when it takes nothing else.
// A function of its own so that the choice is made per call: clang rejects the owner-only call early when
// it is written in the generic lambda below.
template <typename Owner, typename Function, typename... Arguments>
void invokeWithOwner(const Function& function, Owner& owner, Arguments&&... arguments) {
    if constexpr (std::is_invocable_v<const Function&, Owner&, Arguments...>)
        std::invoke(function, owner, std::forward<Arguments>(arguments)...);
    else std::invoke(function, owner);
}

template <typename Owner, typename Function>
auto bindWeak(Owner* owner, Function function) {
    auto weak = owner->weak_from_this();
    return [weak = std::move(weak), function = std::move(function)](auto&&... arguments) {
        auto alive = weak.lock();
        if (!alive) return;
        invokeWithOwner(function, static_cast<Owner&>(*alive), std::forward<decltype(arguments)>(arguments)...);
    };
}

// A series of calls of which only the latest counts (a newer load replaces an older one): bind() starts a
// new call, and callbacks bound to earlier calls are dropped from then on, as are those of a dead owner.
// Kept by the owner, so it ends with it.
class LatestCall {
public:
    // Binds `function` as bindWeak does, for a new call.
    template <typename Owner, typename Function>
    auto bind(Owner* owner, Function function) {
        current_ = std::make_shared<char>();
        return bindToCurrent(owner, std::move(function));
    }
    // Binds another callback to the call under way (a call that ends in one of two callbacks, or a step
    // that goes on only if no newer call started meanwhile); with none under way it never runs.
    template <typename Owner, typename Function>
    auto bindToCurrent(Owner* owner, Function function) {
        return
            [call = std::weak_ptr<char>(current_), bound = bindWeak(owner, std::move(function))](auto&&... arguments) {
                if (!call.expired()) bound(std::forward<decltype(arguments)>(arguments)...);
            };
    }
    // Drops every call so far.
    void cancel() { current_.reset(); }
    // The call under way as a token that expires once a newer call starts, cancel() runs or the owner
    // ends: for work that is worth doing only while somebody waits for it.
    std::weak_ptr<const void> current() const { return current_; }

private:
    std::shared_ptr<char> current_;
};

}  // namespace platform
