/*
 * Gets the Authorization value by calling the app's signer with a fresh error slot. When the
 * signer is empty or returns nothing, `error` takes the slot's error, or a client-domain
 * SigningFailed error if the slot stayed empty; `error` is left untouched on success.
 */
#include "platform/net/ObjectStorageCredentialProvider.h"

#include <utility>

namespace platform {

ObjectStorageCredentialProvider::ObjectStorageCredentialProvider(Signer signer) : signer_(std::move(signer)) {}

std::optional<std::string> ObjectStorageCredentialProvider::sign(const std::string& textToSign,
                                                                 ObjectStorageError& error) const {
    std::optional<ObjectStorageError> slot;
    std::optional<std::string> authorization;
    if (signer_) authorization = signer_(textToSign, slot);
    if (authorization) return authorization;
    error = slot ? *slot
                 : ObjectStorageError{ObjectStorageError::kClientDomain, ObjectStorageError::SigningFailed,
                                      "the request could not be signed"};
    return std::nullopt;
}

}  // namespace platform
