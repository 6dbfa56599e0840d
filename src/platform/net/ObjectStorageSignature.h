#pragma once
// The object-storage service's request signature: the Base64 HMAC-SHA1 of the client's text to sign
// (ObjectStorageClient::textToSign), keyed with the access key secret, sent as the Authorization value
//
//   "HMAC-SHA1 " <access key id> ":" <signature>
//
// The app's signer builds it from its settings; a storage service checks a request by building it again.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ObjectStorageSignature {
public:
    static constexpr const char* kScheme = "HMAC-SHA1";

    // Nothing when there is no key id or secret to sign with, or the digest cannot be computed.
    static std::optional<std::string> authorization(std::string_view accessKeyId, std::string_view secret,
                                                    std::string_view textToSign);
    // True when `authorization` is the value these keys give for the text; compared in constant time.
    static bool verify(std::string_view authorization, std::string_view accessKeyId, std::string_view secret,
                       std::string_view textToSign);
};

}  // namespace platform
