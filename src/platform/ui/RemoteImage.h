#pragma once
// Pictures from URLs for image views and buttons, through a bounded memory cache of decoded pictures, the
// app's picture cache on disk and the picture decoder's workers. A picture the memory cache holds is
// delivered without a decode; one the disk holds is read, checked and decoded on a worker (the main thread
// never reads the file); any other is fetched, checked and stored off the main thread, then decoded on a
// worker. Loads of one URL share its one read or fetch and its one decode. A file that passes the
// disk cache's check and still does not decode (or is refused by the decoder) is removed from the disk.
// Downloads run two at a time, oldest first. A load may say how long it is waited for: once no load of a
// URL is waited for, its download or decode is dropped before it starts, and the loads complete with null.
// The completion always runs on a later turn of the main run loop, with null when nothing usable came;
// completions for one URL run in the order they were asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Image.h"

namespace platform {

class ImageCache;
class ImageMemoryCache;
class PictureDecoder;

class RemoteImage {
public:
    using Completion = std::function<void(std::shared_ptr<Image>)>;
    // Bytes received so far and bytes expected (0 or less when the reply does not say).
    using Progress = std::function<void(std::int64_t received, std::int64_t expected)>;

    static void load(const std::string& url, Completion completion);
    // As load(), waited for only while `wanted` lives (a view's current load, which ends when the view
    // shows something else or goes).
    static void load(const std::string& url, Completion completion, std::weak_ptr<const void> wanted);
    // As load(), with the download's progress reported on the main run loop before the completion; a
    // picture a cache already holds reports none.
    static void download(const std::string& url, Progress progress, Completion completion);

    // The app's picture cache on disk, which keeps only what passes the decoder's header check.
    static ImageCache& cache();
    // The decoded pictures held in memory, whose bytes also bound the decodes in flight.
    static ImageMemoryCache& memory();

    struct Pictures;

private:
    friend class RemoteImageTestApi;
    static std::shared_ptr<Pictures> pictures();
    // Requests not yet delivered end with the decoder replaced (see PictureDecoder).
    static void setDecoder(std::unique_ptr<PictureDecoder> decoder);
};

}  // namespace platform
