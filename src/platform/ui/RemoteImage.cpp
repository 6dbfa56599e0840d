#include "platform/ui/RemoteImage.h"

#include "platform/net/ImageCache.h"

namespace platform {

void RemoteImage::load(const std::string& url, Completion completion) { download(url, nullptr, std::move(completion)); }

void RemoteImage::download(const std::string& url, Progress progress, Completion completion) {
    ImageCache::shared().load(
        url,
        [url, completion = std::move(completion)](const std::optional<std::string>& bytes) {
            std::shared_ptr<Image> image = bytes ? Image::fromData(*bytes) : nullptr;
            if (image) image->setName(url);
            if (completion) completion(std::move(image));
        },
        std::move(progress));
}

}  // namespace platform
