/*
 * Stores fetched pages in a deque kept oldest first. Lookups and stores are both keyed by the URL
 * with its fragment stripped, so two URLs that differ only after '#' share one entry.
 */
#include "platform/ui/URLCache.h"

#include <algorithm>

#include "platform/foundation/ProcessObjects.h"
#include "platform/ui/WebViewURL.h"

namespace platform {

URLCache& URLCache::shared() { return ProcessObjects::get<URLCache>(); }

std::optional<URLCache::CachedResponse> URLCache::cachedResponse(const std::string& url) const {
    const std::string key = WebViewURL::withoutFragment(url);
    for (const auto& entry : entries_)
        if (entry.url == key) return entry;
    return std::nullopt;
}

void URLCache::storeCachedResponse(CachedResponse response) {
    response.url = WebViewURL::withoutFragment(response.url);
    // A URL stored again loses its old entry and is appended as the newest. Past kCapacity, the
    // oldest entries drop from the front.
    std::erase_if(entries_, [&](const CachedResponse& entry) { return entry.url == response.url; });
    entries_.push_back(std::move(response));
    while (entries_.size() > kCapacity) entries_.pop_front();
}

}  // namespace platform
