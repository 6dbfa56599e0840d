/*
 * Derives the photo's object key and public address from the settings and puts the encoded picture
 * into the bucket through a storage client made on first need. The constructor builds the client,
 * and upload calls initStorageClient again, which does nothing once the client exists. The signer
 * closure captures the key id and secret by value, so it signs with the values read when the
 * client was made. upload takes the key and the address from one time text, then reports only a
 * put that ends without error.
 */
#include "account/PhotoUpload.h"

#include "core/DeviceFacts.h"
#include "platform/net/ObjectStorageClient.h"
#include "platform/net/ObjectStorageSignature.h"
#include "platform/ui/Image.h"
#include "platform/ui/WebOrigin.h"
#include "platform/UsingPlatform.h"

namespace {

// "http://host:port/path" -> {"http", "host:port"}; an endpoint written without a scheme is http.
std::pair<std::string, std::string> schemeAndHost(const std::string& url) {
    // When the URL parses as an origin, the scheme comes from it and the host comes from its
    // authority, which keeps any port.
    if (const auto origin = WebOrigin::of(url)) return {origin->scheme, origin->authority()};
    // With no origin, everything before the first '/' counts as the host; with no '/' at all, find
    // returns npos and the whole string is kept, so "host:9000" stays "host:9000".
    return {"http", url.substr(0, url.find('/'))};
}

}  // namespace

PhotoUpload::PhotoUpload(AppSettings settings) : settings_(std::move(settings)) { initStorageClient(); }

PhotoUpload::~PhotoUpload() = default;

std::string PhotoUpload::objectKey(const std::string& timeText) {
    return std::string("app/") + kProductKey + "/user/photo/" + timeText + ".png";
}

// The address always uses the endpoint's scheme, even when a separate bucket host is set.
std::string PhotoUpload::publicAddress(const std::string& key) const {
    const auto [scheme, host] = schemeAndHost(settings_.value(AppSettings::kStorageEndpoint));
    std::string bucketHost = settings_.value(AppSettings::kStorageBucketHost);
    // With no bucket host setting and an endpoint host "h:80", the address host becomes the bucket
    // name, ".", then "h:80".
    if (bucketHost.empty()) bucketHost = std::string(kBucket) + "." + host;
    return scheme + "://" + bucketHost + "/" + key;
}

void PhotoUpload::initStorageClient() {
    // upload calls this before every put, so this guard keeps one client for the object's
    // lifetime.
    if (client_) return;
    const std::string keyId = settings_.value(AppSettings::kStorageAccessKeyId);
    const std::string secret = settings_.value(AppSettings::kStorageAccessKeySecret);
    // The error is reset on success, so an error left over from an earlier signing does not fail a
    // later request. A failed signing yields no authorization and an error with code 1.
    auto signer = [keyId, secret](const std::string& textToSign, std::optional<ObjectStorageError>& error) {
        std::optional<std::string> authorization = ObjectStorageSignature::authorization(keyId, secret, textToSign);
        if (authorization) {
            error.reset();
        } else {
            error = ObjectStorageError{"访问错误", 1, ""};
        }
        return authorization;
    };
    ObjectStorageConfiguration configuration;
    configuration.maxRetryCount = kMaxRetries;
    configuration.timeoutIntervalForRequest = 15;
    configuration.timeoutIntervalForResource = 60;
    client_ =
        std::make_unique<ObjectStorageClient>(settings_.value(AppSettings::kStorageEndpoint),
                                              std::make_shared<ObjectStorageCredentialProvider>(signer), configuration);
}

void PhotoUpload::upload(const Image& image, const std::function<void(const std::string& address)>& stored) {
    initStorageClient();
    // One time text for the key and the address, so both name the same object.
    const std::string key = objectKey(DeviceFacts::now("yyyyMMddHHmmss"));
    const std::string address = publicAddress(key);
    ObjectStoragePutRequest request{kBucket, key, kContentType, image.jpegData(kQuality)};
    // The continuation captures copies of the address and the callback and no pointer to this
    // object, so it touches nothing of PhotoUpload when it runs.
    client_->putObject(std::move(request))->continueOnMain([address, stored](const ObjectStorageTask& task) {
        if (!task.error()) stored(address);
    });
}
