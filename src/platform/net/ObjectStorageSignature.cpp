/*
 * Builds the Authorization value from the scheme, a space, the key id, a colon and the Base64 of
 * the HMAC-SHA1 digest keyed with the secret. verify builds the value again and compares it with
 * the one given.
 */
#include "platform/net/ObjectStorageSignature.h"

#include <openssl/crypto.h>

#include "platform/net/Base64.h"
#include "platform/net/HmacSha1.h"

namespace platform {

std::optional<std::string> ObjectStorageSignature::authorization(std::string_view accessKeyId, std::string_view secret,
                                                                 std::string_view textToSign) {
    if (accessKeyId.empty() || secret.empty()) return std::nullopt;
    const std::string digest = HmacSha1::digest(secret, textToSign);
    if (digest.empty()) return std::nullopt;
    return std::string(kScheme) + " " + std::string(accessKeyId) + ":" + Base64::encode(digest);
}

bool ObjectStorageSignature::verify(std::string_view authorization, std::string_view accessKeyId,
                                    std::string_view secret, std::string_view textToSign) {
    const std::optional<std::string> expected = ObjectStorageSignature::authorization(accessKeyId, secret, textToSign);
    // Lengths are compared first because CRYPTO_memcmp reads the same count from both buffers.
    // When no value can be built, every authorization fails.
    return expected && expected->size() == authorization.size() &&
           CRYPTO_memcmp(expected->data(), authorization.data(), authorization.size()) == 0;
}

}  // namespace platform
