#include "platform/ui/RemoteImage.h"

#include "platform/foundation/ProcessObjects.h"
#include "platform/net/ImageCache.h"

namespace platform {

namespace {
struct PictureCache {
    ImageCache cache{[](std::string_view bytes) { return Image::fromData(bytes) != nullptr; }};
};
}  // namespace

ImageCache& RemoteImage::cache() { return ProcessObjects::get<PictureCache>().cache; }

void RemoteImage::load(const std::string& url, Completion completion) { download(url, nullptr, std::move(completion)); }

void RemoteImage::download(const std::string& url, Progress progress, Completion completion) {
    cache().load(
        url,
        [url, completion = std::move(completion)](const std::optional<std::string>& bytes) {
            std::shared_ptr<Image> image = bytes ? Image::fromData(*bytes) : nullptr;
            if (image) image->setName(url);
            if (completion) completion(std::move(image));
        },
        std::move(progress));
}

}  // namespace platform
