#pragma once
// Supplies the Authorization header of each object-storage request through a signer of the app's own,
// so the client never holds a secret. The client calls the signer on its own thread, once per attempt,
// with the text to sign:
//
//   "PUT\n" "\n" <content type> "\n" <Date header> "\n" "/" <bucket> "/" <object key>
//
// and sends what the signer returns as the whole Authorization header value. A signer that cannot sign
// returns nothing and may describe why in the error slot.

#include <functional>
#include <optional>
#include <string>

#include "platform/net/ObjectStorageError.h"

namespace platform {

class ObjectStorageCredentialProvider {
public:
    using Signer = std::function<std::optional<std::string>(const std::string& textToSign,
                                                            std::optional<ObjectStorageError>& error)>;

    explicit ObjectStorageCredentialProvider(Signer signer);

    // The authorization value, or the signer's error (a SigningFailed error when it gave none).
    std::optional<std::string> sign(const std::string& textToSign, ObjectStorageError& error) const;

private:
    Signer signer_;
};

}  // namespace platform
