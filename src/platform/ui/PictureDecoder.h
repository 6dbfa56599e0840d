#pragma once
// Decodes pictures off the main thread, on two task runners at most ("pictures-1", "pictures-2", made as
// work comes), and hands each outcome to the main run loop, as a phone's image cache decodes. A picture's
// bytes come with the request, or a worker reads them (a file of the picture cache): the main thread
// only hands the request over and receives the outcome.
// Requests start oldest first, each on whichever worker is free, so a long decode holds up no other. A
// worker reads the bytes (when it has to) and their size from the header first; then the decode takes the
// room of its pixels in the memory budget (ImageMemoryCache::reserve) before it starts, and waits while
// the decodes in flight leave it none. A request nobody waits for any more (its `wanted` says no when the
// decoder looks for work to start) is dropped instead of started, wherever it waits.
// Each request counts as the run loop's external work until its outcome is delivered, on a later turn;
// two requests may end in either order (callers that need an order keep it themselves). A decode that
// throws is a failed decode.
// Destroying the decoder drops the requests not yet started, waits for the work under way on its workers,
// and delivers nothing more: every request still open ends its external work without an outcome.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"

namespace platform {

class ImageMemoryCache;

class PictureDecoder {
public:
    // Bytes to a picture, run on a worker: Image::fromData with the picture's reduced copies by default.
    using Decode = std::function<std::shared_ptr<Image>(std::string_view bytes)>;
    // Reads a picture's bytes on a worker; nothing when there are none to decode. It runs and ends on the
    // worker, so it holds nothing of the main thread's.
    using Read = std::function<std::optional<std::string>()>;
    // Whether anybody still waits for the picture; asked on the main thread before the request starts.
    using Wanted = std::function<bool()>;
    enum class Outcome {
        Decoded,  // the picture
        Failed,   // the bytes did not decode (damaged, refused by the decoder), or the decode threw
        Unread,   // the read gave no bytes
        Dropped,  // nobody wanted it any more when its turn came
    };
    // Runs on the main loop with the outcome and the picture (null unless decoded).
    using Delivered = std::function<void(Outcome outcome, std::shared_ptr<Image> image)>;

    static constexpr int kWorkers = 2;

    // `budget` counts the pixels of decodes in flight with the pictures it holds; it outlives the decoder.
    explicit PictureDecoder(ImageMemoryCache& budget, RunLoop& loop = RunLoop::main(), Decode decode = nullptr);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Decodes bytes in hand. Without `wanted` the request is always wanted.
    void decode(std::string bytes, Delivered delivered, Wanted wanted = nullptr);
    // Reads the bytes on a worker, then decodes them.
    void decodeRead(Read read, Delivered delivered, Wanted wanted = nullptr);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
