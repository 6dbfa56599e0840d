#include "platform/net/HmacSha1.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace platform {

std::string HmacSha1::digest(std::string_view key, std::string_view message) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A null key pointer with length 0 is refused by OpenSSL; an empty key is a valid HMAC key.
    static const unsigned char kNoKey = 0;
    const void* keyBytes = key.empty() ? static_cast<const void*>(&kNoKey) : key.data();
    if (!HMAC(EVP_sha1(), keyBytes, static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &length))
        return {};
    return std::string(reinterpret_cast<const char*>(out), length);
}

}  // namespace platform
