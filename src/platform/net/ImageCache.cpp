#include "platform/net/ImageCache.h"

#include <strings.h>

#include <unordered_map>
#include <vector>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/ProcessObjects.h"
#include "platform/net/Sha256.h"

namespace platform {

namespace {
bool isWebUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

std::string imagesDirectory() { return AppPaths::cachesDirectory() + "/images"; }
}  // namespace

struct ImageCache::State {
    State(HttpClient& client, RunLoop& loop) : client(client), loop(loop) {}

    HttpClient& client;
    RunLoop& loop;
    std::unordered_map<std::string, std::string> memory;
    std::unordered_map<std::string, std::vector<Loaded>> inFlight;
    // Those that wait for a URL in flight and listen to its download.
    std::unordered_map<std::string, std::vector<Progress>> listening;

    std::optional<std::string> lookup(const std::string& url) {
        if (auto found = memory.find(url); found != memory.end()) return found->second;
        auto bytes = AtomicFile::readAll(diskPath(url));
        if (!bytes || bytes->empty()) return std::nullopt;
        memory[url] = *bytes;
        return bytes;
    }

    void store(const std::string& url, const std::string& bytes) {
        memory[url] = bytes;
        AtomicFile::makeDirectories(imagesDirectory());
        // A failed write only costs a later download.
        AtomicFile::write(diskPath(url), bytes);
    }

    void deliverLater(Loaded loaded, std::optional<std::string> bytes) {
        if (!loaded) return;
        loop.post([loaded = std::move(loaded), bytes = std::move(bytes)] { loaded(bytes); });
    }

    static void report(const std::weak_ptr<State>& weak, const std::string& url, std::int64_t received,
                       std::int64_t expected) {
        auto self = weak.lock();
        if (!self) return;
        const auto found = self->listening.find(url);
        if (found == self->listening.end()) return;
        const std::vector<Progress> listeners = found->second;  // a listener may start another load
        for (const auto& progress : listeners) progress(received, expected);
    }

    static void finish(const std::weak_ptr<State>& weak, const std::string& url, std::optional<std::string> bytes) {
        auto self = weak.lock();
        if (!self) return;
        auto waiting = std::move(self->inFlight[url]);
        self->inFlight.erase(url);
        self->listening.erase(url);
        if (bytes) self->store(url, *bytes);
        for (auto& loaded : waiting)
            if (loaded) loaded(bytes);
    }
};

ImageCache& ImageCache::shared() { return ProcessObjects::get<ImageCache>(); }

ImageCache::ImageCache(HttpClient& client, RunLoop& loop) : state_(std::make_shared<State>(client, loop)) {}

ImageCache::~ImageCache() = default;

std::string ImageCache::diskPath(const std::string& url) { return imagesDirectory() + "/" + Sha256::hex(url); }

void ImageCache::load(const std::string& url, Loaded loaded, Progress progress) {
    if (!isWebUrl(url)) {
        state_->deliverLater(std::move(loaded), std::nullopt);
        return;
    }
    if (auto bytes = state_->lookup(url)) {
        state_->deliverLater(std::move(loaded), std::move(bytes));
        return;
    }
    auto& waiting = state_->inFlight[url];
    waiting.push_back(std::move(loaded));
    if (progress) state_->listening[url].push_back(std::move(progress));
    if (waiting.size() > 1) return;

    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    request.url = url;
    std::weak_ptr<State> weak = state_;
    request.progress = [weak, url](std::int64_t received, std::int64_t expected) {
        State::report(weak, url, received, expected);
    };
    state_->client.send(
        std::move(request),
        [weak, url](const HttpResponse& response) {
            State::finish(weak, url, response.body.empty() ? std::nullopt : std::optional(response.body));
        },
        [weak, url](const HttpError&) { State::finish(weak, url, std::nullopt); });
}

void ImageCache::prefetch(const std::string& url) { load(url, nullptr); }

std::optional<std::string> ImageCache::cachedData(const std::string& url) {
    if (!isWebUrl(url)) return std::nullopt;
    return state_->lookup(url);
}

void ImageCache::clearMemory() { state_->memory.clear(); }

}  // namespace platform
