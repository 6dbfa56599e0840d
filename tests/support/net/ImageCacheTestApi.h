#pragma once
// What tests reach of an ImageCache beyond its API: the runner its downloads' check, write and trim run
// on, to hold it or to wait until it has done what it was given.

#include "platform/foundation/TaskRunner.h"
#include "platform/net/ImageCache.h"
#include "tests/support/HeldRunner.h"

namespace platform {

class ImageCacheTestApi {
public:
    static TaskRunner& runner(ImageCache& cache) { return *cache.runner_; }

    // Returns once every job posted to the cache's runner before the call has run (or been dropped).
    static void waitForRunner(ImageCache& cache) { ::waitForRunner(runner(cache)); }
};

}  // namespace platform
