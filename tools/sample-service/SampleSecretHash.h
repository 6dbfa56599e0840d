#pragma once
// Salted hashes of the secrets the sample service checks (passwords, SMS codes), so neither is ever
// kept in the clear: PBKDF2-HMAC-SHA256 with a random salt, stored as one text
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". Also the random SMS codes themselves.

#include <string>
#include <string_view>

class SampleSecretHash {
public:
    // A new salted hash of `secret`. Throws std::runtime_error when no random salt can be had.
    static std::string make(std::string_view secret);
    // True when `stored` is a hash made of `secret`; compared in constant time. False for a damaged text.
    static bool matches(std::string_view secret, std::string_view stored);
    // `digits` random decimal digits, from the system's cryptographic random source.
    static std::string randomDigits(int digits);
    // `bytes` random bytes as lower-case hex.
    static std::string randomHex(int bytes);
};
