#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/ProcessObjects.h"

namespace platform {

struct NotificationCenter::Registry {
    struct Entry {
        std::string name;
        Observer observer;
        bool removed = false;
    };
    // Entries are shared so a post in progress keeps the ones it is calling alive after removal.
    std::vector<std::shared_ptr<Entry>> entries;

    void remove(const Entry* target) {
        auto found =
            std::find_if(entries.begin(), entries.end(), [target](const auto& e) { return e.get() == target; });
        if (found == entries.end()) return;
        auto entry = std::move(*found);
        entries.erase(found);
        entry->removed = true;
    }
};

NotificationCenter& NotificationCenter::defaultCenter() { return ProcessObjects::get<NotificationCenter>(); }

NotificationCenter::NotificationCenter() : registry_(std::make_shared<Registry>()) {}

NotificationCenter::~NotificationCenter() {
    auto entries = std::move(registry_->entries);
    registry_->entries.clear();
    for (auto& entry : entries) entry->removed = true;
}

ObserverToken NotificationCenter::addObserver(std::string name, Observer observer) {
    auto entry = std::make_shared<Registry::Entry>();
    entry->name = std::move(name);
    entry->observer = std::move(observer);
    registry_->entries.push_back(entry);
    std::weak_ptr<Registry> registry = registry_;
    std::weak_ptr<Registry::Entry> weakEntry = entry;
    return ObserverToken([registry, weakEntry] {
        auto strongRegistry = registry.lock();
        auto strongEntry = weakEntry.lock();
        if (strongRegistry && strongEntry) strongRegistry->remove(strongEntry.get());
    });
}

void NotificationCenter::post(std::string name, Value object, Value userInfo) {
    // Keep the registry alive in case an observer ends the centre.
    auto registry = registry_;
    std::vector<std::shared_ptr<Registry::Entry>> targets;
    for (const auto& entry : registry->entries)
        if (entry->name == name) targets.push_back(entry);
    const Notification notification{std::move(name), std::move(object), std::move(userInfo)};
    for (const auto& entry : targets) {
        if (entry->removed) continue;
        // `targets` keeps the entry, and so its observer, alive even if it removes itself while it runs.
        if (entry->observer) entry->observer(notification);
    }
}

}  // namespace platform
