#pragma once
// Pictures from URLs for image views and buttons: fetched through the image cache and decoded here.
// The completion always runs on a later turn of the main run loop, with null when nothing usable came.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Image.h"

namespace platform {

class RemoteImage {
public:
    using Completion = std::function<void(std::shared_ptr<Image>)>;
    static void load(const std::string& url, Completion completion);
};

}  // namespace platform
