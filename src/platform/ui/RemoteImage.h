#pragma once
// Pictures from URLs for image views and buttons: fetched through the app's picture cache (the files on
// disk) and decoded on the picture decoder's workers, once per fetch, into a bounded memory cache of
// decoded pictures; a picture the memory cache holds is delivered without a decode. A body that passes
// the cache's header check and still does not decode (or is refused by the decoder) is removed from the
// disk. The completion always runs on a later turn of the main run loop, with null when nothing usable
// came; completions for one URL run in the order they were asked for.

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
    // As load(), with the download's progress reported on the main run loop before the completion; a
    // picture a cache already holds reports none.
    static void download(const std::string& url, Progress progress, Completion completion);

    // The app's picture cache on disk, which keeps only what passes this decoder's header check.
    static ImageCache& cache();
    // The decoded pictures held in memory.
    static ImageMemoryCache& memory();

    struct Pictures;

private:
    friend class RemoteImageTestApi;
    static std::shared_ptr<Pictures> pictures();
    // Decodes already started still deliver through the decoder they started on.
    static void setDecoder(std::unique_ptr<PictureDecoder> decoder);
};

}  // namespace platform
