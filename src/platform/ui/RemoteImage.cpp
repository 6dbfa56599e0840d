#include "platform/ui/RemoteImage.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ImageCache.h"
#include "platform/ui/ImageMemoryCache.h"
#include "platform/ui/PictureDecoder.h"

namespace platform {

namespace {

// The disk cache keeps what the decoder's header check takes: the one decode of a picture is the decoder's.
ImageCache::Verdict pictureVerdict(std::string_view bytes) {
    switch (Image::checkHeader(bytes)) {
    case Image::Verdict::Fits: return ImageCache::Verdict::Keep;
    case Image::Verdict::Refused: return ImageCache::Verdict::Refused;
    // Cut short on its way: the next need asks again.
    case Image::Verdict::CutShort:
    case Image::Verdict::NotAPicture: break;
    }
    return ImageCache::Verdict::NotAPicture;
}

}  // namespace

struct RemoteImage::Pictures {
    struct Load {
        Completion completion;
        std::weak_ptr<const void> wanted;
        bool always;  // a load that said nothing of how long it is waited for

        bool waited() const { return always || !wanted.expired(); }
    };
    // The loads of a URL whose picture is being read, fetched or decoded, in the order they were asked for.
    struct Pending {
        std::vector<Load> loads;
        std::vector<Progress> listeners;
    };

    ImageCache cache{pictureVerdict};
    ImageMemoryCache memory;
    std::unique_ptr<PictureDecoder> decoder = std::make_unique<PictureDecoder>(memory);
    std::unordered_map<std::string, Pending> pending;
    static constexpr int kFetches = 2;
    std::deque<std::string> toFetch;  // URLs waiting for a download of their own, oldest first
    int fetching = 0;
    std::weak_ptr<Pictures> self;

    void ask(const std::string& url, Load load, Progress progress) {
        if (auto held = memory.find(url)) {
            RunLoop::main().post([held = std::move(held), completion = std::move(load.completion)] {
                if (completion) completion(held);
            });
            return;
        }
        const auto [found, first] = pending.try_emplace(url);
        found->second.loads.push_back(std::move(load));
        if (progress) found->second.listeners.push_back(std::move(progress));
        if (first) begin(url);
    }

    // From the disk when it holds the picture (read on a worker), else from the network.
    void begin(const std::string& url) {
        if (cache.holds(url)) decoder->decodeRead(cache.reader(url), delivery(url), wantedCheck(url));
        else fetch(url);
    }

    // Downloads run a few at a time, oldest first: a fast swipe asks for every page it passes, and bodies
    // all on their way at once would hold more than the pictures shown. One nobody waits for any more when
    // its turn comes is not fetched.
    void fetch(const std::string& url) {
        toFetch.push_back(url);
        fetchNext();
    }

    void fetchNext() {
        while (fetching < kFetches && !toFetch.empty()) {
            const std::string url = std::move(toFetch.front());
            toFetch.pop_front();
            if (!waitedFor(url)) {
                complete(url, nullptr);
                continue;
            }
            ++fetching;
            cache.load(
                url,
                [weak = self, url](std::optional<std::string> bytes) {
                    if (auto pictures = weak.lock()) pictures->fetched(url, std::move(bytes));
                },
                [weak = self, url](std::int64_t received, std::int64_t expected) {
                    if (auto pictures = weak.lock()) pictures->progressed(url, received, expected);
                });
        }
    }

    void fetched(const std::string& url, std::optional<std::string> bytes) {
        --fetching;
        arrived(url, std::move(bytes));
        fetchNext();
    }

    void progressed(const std::string& url, std::int64_t received, std::int64_t expected) {
        const auto found = pending.find(url);
        if (found == pending.end()) return;
        const std::vector<Progress> listeners = found->second.listeners;  // a listener may start another load
        for (const auto& progress : listeners) progress(received, expected);
    }

    void arrived(const std::string& url, std::optional<std::string> bytes) {
        if (!bytes) complete(url, nullptr);
        else decoder->decode(std::move(*bytes), delivery(url), wantedCheck(url));
    }

    PictureDecoder::Delivered delivery(const std::string& url) {
        return [weak = self, url](PictureDecoder::Outcome outcome, const std::shared_ptr<Image>& image) {
            if (auto pictures = weak.lock()) pictures->delivered(url, outcome, image);
        };
    }

    PictureDecoder::Wanted wantedCheck(const std::string& url) {
        return [weak = self, url] {
            const auto pictures = weak.lock();
            return pictures && pictures->waitedFor(url);
        };
    }

    bool waitedFor(const std::string& url) const {
        const auto found = pending.find(url);
        return found != pending.end() && std::any_of(found->second.loads.begin(), found->second.loads.end(),
                                                     [](const Load& load) { return load.waited(); });
    }

    void delivered(const std::string& url, PictureDecoder::Outcome outcome, const std::shared_ptr<Image>& image) {
        switch (outcome) {
        case PictureDecoder::Outcome::Decoded:
            image->setName(url);
            memory.insert(url, image);
            complete(url, image);
            return;
        case PictureDecoder::Outcome::Failed:
            // Refused or damaged: never decoded again, at this launch or the next.
            cache.remove(url);
            complete(url, nullptr);
            return;
        case PictureDecoder::Outcome::Unread:
            // The file went, or failed its check and was removed: the network has it, or nothing does.
            fetch(url);
            return;
        case PictureDecoder::Outcome::Dropped:
            // Asked for again meanwhile: read back from the disk.
            if (waitedFor(url)) begin(url);
            else complete(url, nullptr);
            return;
        }
    }

    // The picture (or null) reaches every load waiting for it, in order.
    void complete(const std::string& url, const std::shared_ptr<Image>& image) {
        const auto found = pending.find(url);
        if (found == pending.end()) return;
        const std::vector<Load> loads = std::move(found->second.loads);
        pending.erase(found);
        for (const Load& load : loads)
            if (load.completion) load.completion(image);
    }
};

namespace {
// The process's pictures, shared so that a decode finishing late finds them gone rather than dangling.
struct ProcessPictures {
    ProcessPictures() { pictures->self = pictures; }
    std::shared_ptr<RemoteImage::Pictures> pictures = std::make_shared<RemoteImage::Pictures>();
};
}  // namespace

std::shared_ptr<RemoteImage::Pictures> RemoteImage::pictures() {
    return ProcessObjects::get<ProcessPictures>().pictures;
}

ImageCache& RemoteImage::cache() { return pictures()->cache; }

ImageMemoryCache& RemoteImage::memory() { return pictures()->memory; }

void RemoteImage::setDecoder(std::unique_ptr<PictureDecoder> decoder) { pictures()->decoder = std::move(decoder); }

void RemoteImage::load(const std::string& url, Completion completion) {
    pictures()->ask(url, Pictures::Load{std::move(completion), {}, true}, nullptr);
}

void RemoteImage::load(const std::string& url, Completion completion, std::weak_ptr<const void> wanted) {
    pictures()->ask(url, Pictures::Load{std::move(completion), std::move(wanted), false}, nullptr);
}

void RemoteImage::download(const std::string& url, Progress progress, Completion completion) {
    pictures()->ask(url, Pictures::Load{std::move(completion), {}, true}, std::move(progress));
}

}  // namespace platform
