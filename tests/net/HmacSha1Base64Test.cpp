// HMAC-SHA1 and Base64 against the RFC test vectors, and the object-storage signature built from them.

#include <gtest/gtest.h>

#include <string>

#include "platform/net/Base64.h"
#include "platform/net/HmacSha1.h"
#include "platform/net/ObjectStorageSignature.h"
#include "platform/UsingPlatform.h"

namespace {

// Lowercase hex, two digits per byte with the high nibble first, e.g. byte 0xb6 gives "b6" and
// 0x0b gives "0b"; the unsigned char keeps bytes above 0x7f in range for the table index.
std::string hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 0xF]);
    }
    return out;
}

// The int is narrowed to char, so 0xaa yields the single byte 0xaa.
std::string repeated(int byte, std::size_t count) { return std::string(count, static_cast<char>(byte)); }

// The keys are 20, 4, 25 and 80 bytes long; the 80-byte ones are longer than SHA-1's 64-byte
// block, so the key must be hashed before use.
TEST(HmacSha1, Rfc2202TestCases) {
    std::string counting;
    // Key bytes 0x01 through 0x19, 25 of them.
    for (int i = 1; i <= 25; ++i) counting.push_back(static_cast<char>(i));
    struct Case {
        std::string key, data, digest;
    };
    const Case cases[] = {
        {repeated(0x0b, 20), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {repeated(0xaa, 20), repeated(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {counting, repeated(0xcd, 50), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {repeated(0x0c, 20), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {repeated(0xaa, 80), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {repeated(0xaa, 80), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digest);
        const std::string digest = HmacSha1::digest(c.key, c.data);
        // A SHA-1 digest is 20 raw bytes, which hex turns into the 40 characters compared next.
        EXPECT_EQ(digest.size(), HmacSha1::kDigestLength);
        EXPECT_EQ(hex(digest), c.digest);
    }
    EXPECT_EQ(hex(HmacSha1::digest("", "")), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d") << "an empty key is a key";
}

TEST(Base64, Rfc4648TestVectorsBothWays) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xd8\x00\xfe", 4), "/9gA/g=="},
    };
    // Each pair is checked both ways, so decode must undo encode. The last input is built with an
    // explicit length so its 0x00 byte is kept.
    for (const auto& [bytes, text] : vectors) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64::encode(bytes), text);
        EXPECT_EQ(Base64::decode(text), bytes);
    }
}

// Refused inputs lack padding, carry too much or misplaced '=', hold whitespace or a character
// outside the alphabet; decode gives an empty optional for each.
TEST(Base64, RefusesWhatIsNotPaddedBase64) {
    for (const char* text : {"Zg", "Zg=", "Z===", "Zm9v\n", "Zm 9", "Zm9=Zm9v", "Zm9v====", "Zm9*", "=Zm9"}) {
        EXPECT_FALSE(Base64::decode(text).has_value()) << text;
    }
}

TEST(ObjectStorageSignature, IsTheBase64HmacOfTheTextUnderTheSchemeAndKeyId) {
    // RFC 2202 case 2 as the text to sign.
    const auto value = ObjectStorageSignature::authorization("key-id", "Jefe", "what do ya want for nothing?");
    ASSERT_TRUE(value.has_value());
    // The 20-byte digest becomes 28 Base64 characters ending in one '=', since 20 bytes leave a
    // two-byte remainder.
    EXPECT_EQ(*value, "HMAC-SHA1 key-id:7/zfauXrL6LSdBbV8YTfnCWafHk=");

    // Changing one character of the text, the key id or the secret's case, or cutting the last
    // character of the header, makes verify fail.
    EXPECT_TRUE(ObjectStorageSignature::verify(*value, "key-id", "Jefe", "what do ya want for nothing?"));
    EXPECT_FALSE(ObjectStorageSignature::verify(*value, "key-id", "Jefe", "what do ya want for nothing!"));
    EXPECT_FALSE(ObjectStorageSignature::verify(*value, "other-id", "Jefe", "what do ya want for nothing?"));
    EXPECT_FALSE(ObjectStorageSignature::verify(*value, "key-id", "jefe", "what do ya want for nothing?"));
    EXPECT_FALSE(ObjectStorageSignature::verify(value->substr(0, value->size() - 1), "key-id", "Jefe",
                                                "what do ya want for nothing?"));

    // An empty key id or secret gives no header at all, and an empty header never verifies.
    EXPECT_FALSE(ObjectStorageSignature::authorization("", "Jefe", "text").has_value()) << "no key id";
    EXPECT_FALSE(ObjectStorageSignature::authorization("key-id", "", "text").has_value()) << "no secret";
    EXPECT_FALSE(ObjectStorageSignature::verify("", "key-id", "", "text"));
}

}  // namespace
