#pragma once
// The API client's plain form: one form-encoded POST per call, with the request envelope added, the
// progress indicator shown over the caller's view meanwhile, and the reply body decoded, through the
// app's ApiClient. Screens use ApiCall, which also reads the reply.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/HttpError.h"
#include "platform/UsingPlatform.h"

namespace platform {
class View;
}

class AFClient {
public:
    // The decoded reply dictionary (missing when the body did not decode) and the inflated body text.
    using Completed = std::function<void(const Value& reply, const std::string& text)>;
    using Failed = std::function<void(const HttpError& error)>;

    // Exactly one of the two blocks runs, on the main run loop, never inside this call; the indicator
    // over `hudView` (none when null) is hidden after it has returned, unless another request of ours
    // (one started from the block, say) still shows it there. The request keeps the blocks and the view
    // alive until then. A blank path is sent as "" and ends in `failed`.
    static void POST_Path(const std::optional<std::string>& path, const Value& params,
                          const std::shared_ptr<View>& hudView, Completed completed, Failed failed);
};
