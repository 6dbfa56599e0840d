/*
 * Hashes secrets with OpenSSL's PBKDF2-HMAC-SHA256, checks a secret against the stored text, and
 * draws random codes from RAND_bytes. make and matches share derive, which gives the same hash
 * only for the same salt text and iteration count. The stored text therefore carries both.
 */
#include "SampleSecretHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

std::string toHex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0xF]);
    }
    return out;
}

std::vector<unsigned char> randomBytes(int count) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
    if (RAND_bytes(bytes.data(), count) != 1) throw std::runtime_error("no random bytes");
    return bytes;
}

// The salt fed to PBKDF2 is the salt's hex text, not its raw bytes, so matches passes the stored
// hex as it stands. An OpenSSL failure gives an empty string.
std::string derive(std::string_view secret, const std::string& saltHex, int iterations) {
    unsigned char hash[kHashBytes];
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                          iterations, EVP_sha256(), kHashBytes, hash) != 1)
        return {};
    return toHex(hash, kHashBytes);
}

// Splits "a$b$c$d" into its four parts.
bool split(std::string_view text, std::string_view (&parts)[4]) {
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = text.find('$');
        if (at == std::string_view::npos) return false;
        parts[i] = text.substr(0, at);
        text.remove_prefix(at + 1);
    }
    parts[3] = text;
    return text.find('$') == std::string_view::npos;
}

}  // namespace

std::string SampleSecretHash::make(std::string_view secret) {
    const std::vector<unsigned char> salt = randomBytes(kSaltBytes);
    const std::string saltHex = toHex(salt.data(), salt.size());
    const std::string hash = derive(secret, saltHex, kIterations);
    if (hash.empty()) throw std::runtime_error("cannot hash a secret");
    // The 16 salt bytes give 32 hex characters and the 32-byte hash gives 64, e.g.
    // "pbkdf2-sha256$100000$<32 hex>$<64 hex>".
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + saltHex + "$" + hash;
}

bool SampleSecretHash::matches(std::string_view secret, std::string_view stored) {
    std::string_view parts[4];
    if (!split(stored, parts) || parts[0] != kScheme) return false;
    int iterations = 0;
    for (char c : parts[1]) {
        // The bound is checked before each new digit, so the count never passes 100,000,009 and
        // the int cannot overflow. An empty count stays 0 and is refused below.
        if (c < '0' || c > '9' || iterations > 10000000) return false;
        iterations = iterations * 10 + (c - '0');
    }
    if (iterations <= 0) return false;
    const std::string hash = derive(secret, std::string(parts[2]), iterations);
    // The lengths are compared first because CRYPTO_memcmp reads hash.size() bytes from both
    // texts.
    return !hash.empty() && hash.size() == parts[3].size() &&
           CRYPTO_memcmp(hash.data(), parts[3].data(), hash.size()) == 0;
}

std::string SampleSecretHash::randomDigits(int digits) {
    std::string out;
    while (static_cast<int>(out.size()) < digits) {
        // Each round draws `digits` bytes and keeps those below 250, so a round that falls short
        // is topped up by the next. 250 values give 25 of each digit.
        for (unsigned char byte : randomBytes(digits)) {
            if (byte >= 250) continue;  // 250 values keep every digit equally likely
            out.push_back(static_cast<char>('0' + byte % 10));
            if (static_cast<int>(out.size()) == digits) break;
        }
    }
    return out;
}

std::string SampleSecretHash::randomHex(int bytes) {
    const std::vector<unsigned char> random = randomBytes(bytes);
    return toHex(random.data(), random.size());
}
