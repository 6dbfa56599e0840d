#pragma once
// What tests reach of an ImageCache beyond its API: where it keeps a URL's file, to look at it or put one
// there, and the runner its downloads' check, write and trim run on, to hold it or to wait until it has
// done what it was given.

#include <string>

#include "platform/foundation/TaskRunner.h"
#include "platform/net/ImageCache.h"
#include "tests/support/HeldRunner.h"

namespace platform {

class ImageCacheTestApi {
public:
    // Where the disk copy of `url` lives (under the current app home).
    static std::string diskPath(const std::string& url) { return ImageCache::diskPath(url); }

    static TaskRunner& runner(ImageCache& cache) { return *cache.runner_; }

    // Returns once every job posted to the cache's runner before the call has run (or been dropped).
    static void waitForRunner(ImageCache& cache) { ::waitForRunner(runner(cache)); }
};

}  // namespace platform
