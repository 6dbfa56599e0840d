#include "platform/ui/RemoteImage.h"

#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ImageCache.h"
#include "platform/ui/ImageMemoryCache.h"

namespace platform {

namespace {
struct PictureCache {
    // The header check only: the one decode of a fetch is the loader's.
    ImageCache cache{[](std::string_view bytes) { return Image::fitsPixelBudget(bytes); }};
    ImageMemoryCache memory;
};
}  // namespace

ImageCache& RemoteImage::cache() { return ProcessObjects::get<PictureCache>().cache; }

ImageMemoryCache& RemoteImage::memory() { return ProcessObjects::get<PictureCache>().memory; }

void RemoteImage::load(const std::string& url, Completion completion) { download(url, nullptr, std::move(completion)); }

void RemoteImage::download(const std::string& url, Progress progress, Completion completion) {
    if (auto held = memory().find(url)) {
        RunLoop::main().post([held = std::move(held), completion = std::move(completion)] {
            if (completion) completion(held);
        });
        return;
    }
    cache().load(
        url,
        [url, completion = std::move(completion)](const std::optional<std::string>& bytes) {
            // Loads that shared one fetch find the picture the first of them decoded.
            std::shared_ptr<Image> image = memory().find(url);
            if (!image && bytes) {
                image = Image::fromData(*bytes);
                if (image) {
                    image->setName(url);
                    memory().insert(url, image);
                } else {
                    cache().remove(url);
                }
            }
            if (completion) completion(std::move(image));
        },
        std::move(progress));
}

}  // namespace platform
