#pragma once
// The application's shared cache of fetched pages, keyed by URL without fragment. Web views store every
// page they load and read it back for back navigation; removeAllCachedResponses() empties it for the
// whole application. Main thread only. Holds at most kCapacity entries, dropping the oldest first.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace platform {

class URLCache {
public:
    static constexpr std::size_t kCapacity = 64;

    struct CachedResponse {
        std::string url;
        std::string body;
    };

    static URLCache& shared();

    std::optional<CachedResponse> cachedResponse(const std::string& url) const;
    void storeCachedResponse(CachedResponse response);
    void removeAllCachedResponses() { entries_.clear(); }
    std::size_t count() const { return entries_.size(); }

private:
    friend class ProcessObjects;
    URLCache() = default;
    std::deque<CachedResponse> entries_;
};

}  // namespace platform
