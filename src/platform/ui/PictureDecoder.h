#pragma once
// Decodes picture bytes on a small pool of worker threads (two at most, started as work comes) and hands
// each picture to the main run loop, as a phone's image cache decodes off the main thread. A decode
// counts as the run loop's external work, so waiting for idleness waits for its delivery. Results are
// delivered on a later turn of the loop, null when the bytes did not decode; two decodes may finish in
// either order (callers that need an order keep it themselves).
// Destroying the decoder drops decodes not yet started and waits for those under way; their results
// are not delivered.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"

namespace platform {

class PictureDecoder {
public:
    // Bytes to a picture, run on a worker: Image::fromData with the picture's reduced copies by default.
    using Decode = std::function<std::shared_ptr<Image>(std::string_view bytes)>;
    // Runs on the main loop with the picture, or null.
    using Delivered = std::function<void(std::shared_ptr<Image>)>;

    static constexpr int kWorkers = 2;

    explicit PictureDecoder(RunLoop& loop = RunLoop::main(), Decode decode = nullptr);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    void decode(std::string bytes, Delivered delivered);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
