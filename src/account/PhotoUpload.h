#pragma once
// The profile photo's upload: the picture as JPEG (quality 0.2, sent as "image/png", which the service
// may rely on) put into the bucket "corvastel" under "app/pylox/user/photo/<yyyyMMddHHmmss>.png" through
// the object-storage client, signed with the access key of the settings. Once stored, `stored` runs on
// the main run loop with the object's public address: the endpoint's scheme, the bucket host (the
// setting, else "corvastel." and the endpoint's host), "/" and the key. A failed upload ends silently.
// The client is made once and kept; an upload still running when this object goes is cancelled.

#include <functional>
#include <memory>
#include <string>

#include "core/AppSettings.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Image;
class ObjectStorageClient;
}  // namespace platform

class PhotoUpload {
public:
    static constexpr const char* kBucket = "corvastel";
    static constexpr const char* kProductKey = "pylox";
    static constexpr const char* kContentType = "image/png";
    static constexpr double kQuality = 0.2;
    static constexpr int kMaxRetries = 5;

    explicit PhotoUpload(AppSettings settings);
    ~PhotoUpload();

    // The key and the address of a photo stored at this time text ("yyyyMMddHHmmss").
    static std::string objectKey(const std::string& timeText);
    std::string publicAddress(const std::string& key) const;

    // `stored` runs with the address only when the object was stored.
    void upload(const Image& image, const std::function<void(const std::string& address)>& stored);

private:
    void initStorageClient();

    AppSettings settings_;
    std::unique_ptr<ObjectStorageClient> client_;
};
