#include "platform/ui/RemoteImage.h"

#include <unordered_map>
#include <vector>

#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ImageCache.h"
#include "platform/ui/ImageMemoryCache.h"
#include "platform/ui/PictureDecoder.h"

namespace platform {

struct RemoteImage::Pictures {
    // The header check only: the one decode of a fetch is the decoder's.
    ImageCache cache{[](std::string_view bytes) { return Image::fitsPixelBudget(bytes); }};
    ImageMemoryCache memory;
    std::unique_ptr<PictureDecoder> decoder = std::make_unique<PictureDecoder>();
    // The loads waiting for a picture being decoded, in the order they were asked for.
    std::unordered_map<std::string, std::vector<Completion>> decoding;

    // The decoded picture (or null) reaches every load waiting for it, in order.
    void decoded(const std::string& url, const std::shared_ptr<Image>& image) {
        auto waiting = std::move(decoding[url]);
        decoding.erase(url);
        if (image) {
            image->setName(url);
            memory.insert(url, image);
        } else {
            // Refused or damaged: never decoded again, at this launch or the next.
            cache.remove(url);
        }
        for (auto& completion : waiting)
            if (completion) completion(image);
    }

    void arrived(const std::string& url, std::optional<std::string> bytes, Completion completion,
                 const std::weak_ptr<Pictures>& weak) {
        // Loads that shared one fetch, or came while it was decoded, share its one decode.
        if (auto found = decoding.find(url); found != decoding.end()) {
            found->second.push_back(std::move(completion));
            return;
        }
        std::shared_ptr<Image> held = memory.find(url);
        if (held || !bytes) {
            if (completion) completion(std::move(held));
            return;
        }
        decoding[url].push_back(std::move(completion));
        decoder->decode(std::move(*bytes), [weak, url](const std::shared_ptr<Image>& image) {
            if (auto self = weak.lock()) self->decoded(url, image);
        });
    }
};

namespace {
// The process's pictures, shared so that a decode finishing late finds them gone rather than dangling.
struct ProcessPictures {
    std::shared_ptr<RemoteImage::Pictures> pictures = std::make_shared<RemoteImage::Pictures>();
};
}  // namespace

std::shared_ptr<RemoteImage::Pictures> RemoteImage::pictures() {
    return ProcessObjects::get<ProcessPictures>().pictures;
}

ImageCache& RemoteImage::cache() { return pictures()->cache; }

ImageMemoryCache& RemoteImage::memory() { return pictures()->memory; }

void RemoteImage::setDecoder(std::unique_ptr<PictureDecoder> decoder) { pictures()->decoder = std::move(decoder); }

void RemoteImage::load(const std::string& url, Completion completion) { download(url, nullptr, std::move(completion)); }

void RemoteImage::download(const std::string& url, Progress progress, Completion completion) {
    const std::shared_ptr<Pictures> shared = pictures();
    if (auto held = shared->memory.find(url)) {
        RunLoop::main().post([held = std::move(held), completion = std::move(completion)] {
            if (completion) completion(held);
        });
        return;
    }
    std::weak_ptr<Pictures> weak = shared;
    shared->cache.load(
        url,
        [weak, url, completion = std::move(completion)](std::optional<std::string> bytes) mutable {
            if (auto self = weak.lock()) self->arrived(url, std::move(bytes), std::move(completion), weak);
        },
        std::move(progress));
}

}  // namespace platform
