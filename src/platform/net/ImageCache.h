#pragma once
// Downloaded pictures by URL, on disk in the app home's Caches/images, each file named by the SHA-256 of
// its URL (never by anything taken from the URL itself). The files are the cache of record: nothing of
// them is held in memory here (decoded pictures are the ui layer's, RemoteImage's).
// Only http and https URLs are fetched. Results reach their callback on the main run loop, on a later
// turn, even when they come from the disk. Loads of the same URL while one is in flight share its request.
// A load may hear the download's progress (bytes received of expected) before its result; a picture that
// comes from the disk reports none.
// Only pictures are kept: a body counts when it is no longer than the picture cap and the picture check
// (the decoder's reading of its header: a picture within the pixel budget) takes it. A longer download
// ends as it passes the cap; a cached file that is longer or fails the check is removed unread (or once
// read), never read again, and so is one that its reader could not decode after all (remove()).
// The files together hold at most a number of bytes: storing one removes the least recently used (stored
// or read longest ago) until they fit (ImageCacheFolder keeps their total).
// A download's check, write and trim run on the cache's own runner ("picture-cache", the request's
// prepareOn), so replies never wait behind a picture; the write is atomic and not flushed. As it is made,
// the cache removes from its folder the temporary files of writes a process did not finish (its runner's
// first job: nothing else writes there meanwhile). Destroying the cache drops the writes not yet begun.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"

namespace platform {

class TaskRunner;

class ImageCache {
public:
    // The bytes, or nothing when no picture could be had. By value: a large picture's body reaches the
    // last load waiting for it moved, not copied.
    using Loaded = std::function<void(std::optional<std::string>)>;
    using Progress = HttpRequest::Progress;
    // Whether the bytes are a picture worth keeping; called on every body and file read, so a header check.
    // A download's body is checked and written to the disk on the cache's runner: the check is thread-safe.
    using PictureCheck = std::function<bool(std::string_view bytes)>;

    // Far beyond any picture the app shows, far below what would strain a phone.
    static constexpr std::size_t kDefaultMaximumPictureBytes = std::size_t{16} * 1024 * 1024;
    // Several hundred pictures of a phone's screen size, a small part of a phone's storage.
    static constexpr std::size_t kDefaultMaximumDiskBytes = std::size_t{256} * 1024 * 1024;

    explicit ImageCache(PictureCheck isPicture, HttpClient& client = HttpClient::shared(),
                        RunLoop& loop = RunLoop::main(), std::size_t maximumBytes = kDefaultMaximumPictureBytes,
                        std::size_t maximumDiskBytes = kDefaultMaximumDiskBytes);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    void load(const std::string& url, Loaded loaded, Progress progress = nullptr);
    // Loads into the caches; the outcome is ignored.
    void prefetch(const std::string& url);
    // From the disk, at once; nothing when it holds no picture for `url`.
    std::optional<std::string> cachedData(const std::string& url);
    // Forgets the file of `url`: a body that passed the check and still did not decode.
    void remove(const std::string& url);

    // Where the disk copy of `url` lives (under the current app home).
    static std::string diskPath(const std::string& url);

private:
    friend class ImageCacheTestApi;
    struct State;
    std::shared_ptr<State> state_;
    // Where the downloads' check, write and trim run (the requests' prepareOn).
    std::shared_ptr<TaskRunner> runner_;
};

}  // namespace platform
