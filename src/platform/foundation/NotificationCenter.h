#pragma once
// Synchronous notifications by name, on the main thread. Observers are called in the order they were
// added. One added during a post is not called for that post; one removed during a post (by anyone,
// itself included) is not called after its removal. When the centre ends, tokens still held become inert.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Notification.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/foundation/Value.h"

namespace platform {

class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The observer stays registered while the token lives; keep the token with the observer's owner.
    [[nodiscard]] ObserverToken addObserver(std::string name, Observer observer);
    void post(std::string name, Value object = {}, Value userInfo = {});

private:
    struct Registry;
    std::shared_ptr<Registry> registry_;
};

}  // namespace platform
