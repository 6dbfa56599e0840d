#include "platform/net/ImageCache.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <any>
#include <cerrno>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/TaskRunner.h"
#include "platform/net/ImageCacheFolder.h"
#include "platform/net/Sha256.h"

namespace platform {

namespace {
bool isWebUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

std::string imagesDirectory() { return AppPaths::cachesDirectory() + "/images"; }

// The file's contents when it holds at most `maximumBytes` bytes; a longer file is not read.
std::optional<std::string> readWithin(const std::string& path, std::size_t maximumBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat facts {};
    std::optional<std::string> contents;
    if (::fstat(fd, &facts) == 0 && static_cast<std::size_t>(facts.st_size) <= maximumBytes) {
        contents.emplace();
        contents->reserve(static_cast<std::size_t>(facts.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got == 0) break;
            // An error, or a file that grew past the cap meanwhile.
            if (got < 0 || static_cast<std::size_t>(got) > maximumBytes - contents->size()) {
                contents.reset();
                break;
            }
            contents->append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return contents;
}

ImageCache::Verdict judged(const ImageCache::PictureCheck& isPicture, std::size_t maximumBytes,
                           const std::string& bytes) {
    if (bytes.empty() || bytes.size() > maximumBytes || !isPicture) return ImageCache::Verdict::NotAPicture;
    return isPicture(bytes);
}

// What a download's prepare step leaves for the main thread when the check refused the body.
struct Refusal {};

// Reads the file `name` of `folder` for a worker: its bytes when it holds a picture within the cap that
// the check keeps, else nothing, the file removed (missing, too long, unreadable or no picture would only
// fail again).
std::optional<std::string> readStored(ImageCacheFolder& folder, const std::string& name,
                                      const ImageCache::PictureCheck& isPicture, std::size_t maximumBytes) {
    const std::string path = folder.path() + "/" + name;
    auto bytes = readWithin(path, maximumBytes);
    if (!bytes || judged(isPicture, maximumBytes, *bytes) != ImageCache::Verdict::Keep) {
        folder.remove(name);
        return std::nullopt;
    }
    // Read now: the last to be evicted.
    ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
    return bytes;
}

}  // namespace

struct ImageCache::State {
    State(PictureCheck isPicture, HttpClient& client, RunLoop& loop, std::size_t maximumBytes,
          std::size_t maximumDiskBytes)
        : isPicture(std::move(isPicture)), client(client), loop(loop), maximumBytes(maximumBytes),
          folder(std::make_shared<ImageCacheFolder>(imagesDirectory(), maximumDiskBytes)) {}

    PictureCheck isPicture;
    HttpClient& client;
    RunLoop& loop;
    std::size_t maximumBytes;
    // The files, shared with the jobs on the runner.
    std::shared_ptr<ImageCacheFolder> folder;
    std::unordered_map<std::string, std::vector<Loaded>> inFlight;
    // Those that wait for a URL in flight and listen to its download.
    std::unordered_map<std::string, std::vector<Progress>> listening;
    // URLs whose body the check refused at this launch: never fetched again before the process ends.
    std::unordered_set<std::string> refused;

    void deliverLater(Loaded loaded, std::optional<std::string> bytes) {
        if (!loaded) return;
        loop.post([loaded = std::move(loaded), bytes = std::move(bytes)]() mutable { loaded(std::move(bytes)); });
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

    // `bytes` is a body the download's prepare step checked and stored, or nothing; `refusedBody` when
    // the check refused the body.
    static void finish(const std::weak_ptr<State>& weak, const std::string& url, std::optional<std::string> bytes,
                       bool refusedBody = false) {
        auto self = weak.lock();
        if (!self) return;
        if (refusedBody) self->refused.insert(url);
        auto waiting = std::move(self->inFlight[url]);
        self->inFlight.erase(url);
        self->listening.erase(url);
        // Every load but the last gets a copy; the last takes the bytes.
        for (std::size_t i = 0; i + 1 < waiting.size(); ++i)
            if (waiting[i]) waiting[i](bytes);
        if (!waiting.empty() && waiting.back()) waiting.back()(std::move(bytes));
    }
};

ImageCache::ImageCache(PictureCheck isPicture, HttpClient& client, RunLoop& loop, std::size_t maximumBytes,
                       std::size_t maximumDiskBytes)
    : state_(std::make_shared<State>(std::move(isPicture), client, loop, maximumBytes, maximumDiskBytes)),
      runner_(std::make_shared<TaskRunner>("picture-cache")) {
    runner_->post([folder = state_->folder] { folder->open(); });
}

// A download whose step has not begun fails, and its loads hear of nothing (the state has gone).
ImageCache::~ImageCache() { runner_->stop(); }

std::string ImageCache::diskPath(const std::string& url) { return imagesDirectory() + "/" + Sha256::hex(url); }

void ImageCache::load(const std::string& url, Loaded loaded, Progress progress) {
    if (!isWebUrl(url) || state_->refused.contains(url)) {
        state_->deliverLater(std::move(loaded), std::nullopt);
        return;
    }
    auto& waiting = state_->inFlight[url];
    waiting.push_back(std::move(loaded));
    if (progress) state_->listening[url].push_back(std::move(progress));
    if (waiting.size() > 1) return;

    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    request.url = url;
    request.maximumBodyBytes = state_->maximumBytes;
    std::weak_ptr<State> weak = state_;
    request.progress = [weak, url](std::int64_t received, std::int64_t expected) {
        State::report(weak, url, received, expected);
    };
    // Checked, written and the folder trimmed on the cache's runner before the reply reaches the main
    // thread: a large picture's write would hold up a frame, and the replies' queue the API's replies.
    // Only copies travel with the request.
    request.prepareOn = runner_;
    request.prepare = [isPicture = state_->isPicture, maximumBytes = state_->maximumBytes, folder = state_->folder,
                       name = Sha256::hex(url)](HttpResponse& response) {
        const Verdict verdict = judged(isPicture, maximumBytes, response.body);
        // Refused from its bytes: nothing is written, and the main thread remembers the URL.
        if (verdict == Verdict::Refused) response.prepared = Refusal{};
        if (verdict != Verdict::Keep) return;
        // A failed write only costs a later download.
        folder->store(name, response.body);
        // The body moves into the product, so the main thread takes it without copying megabytes.
        response.prepared = std::make_shared<std::string>(std::move(response.body));
    };
    state_->client.send(
        std::move(request),
        [weak, url](const HttpResponse& response) {
            const auto* kept = std::any_cast<std::shared_ptr<std::string>>(&response.prepared);
            State::finish(weak, url, kept && *kept ? std::optional(std::move(**kept)) : std::nullopt,
                          std::any_cast<Refusal>(&response.prepared) != nullptr);
        },
        [weak, url](const HttpError&) { State::finish(weak, url, std::nullopt); });
}

void ImageCache::prefetch(const std::string& url) {
    if (!holds(url)) load(url, nullptr);
}

bool ImageCache::holds(const std::string& url) const {
    struct stat facts {};
    return isWebUrl(url) && ::stat(diskPath(url).c_str(), &facts) == 0;
}

ImageCache::Reader ImageCache::reader(const std::string& url) const {
    if (!isWebUrl(url)) return [] { return std::optional<std::string>(); };
    return [folder = state_->folder, name = Sha256::hex(url), isPicture = state_->isPicture,
            maximumBytes = state_->maximumBytes] { return readStored(*folder, name, isPicture, maximumBytes); };
}

void ImageCache::remove(const std::string& url) { state_->folder->remove(Sha256::hex(url)); }

}  // namespace platform
