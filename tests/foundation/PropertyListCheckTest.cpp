/*
 * Checks that property lists are vetted before being parsed. PropertyListCheck::isReadable rejects
 * binary lists that are malformed, hold U+0000 in text or keys, nest beyond kMaximumDepth or
 * expand through shared references, and PropertyList::fromBytes then gives a missing value
 * instead. The helpers build binary lists byte by byte and XML lists of a chosen depth. The last
 * test shows that damaged files under the app home read as empty and can still be written over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/PropertyListCheck.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/UsingPlatform.h"

namespace {

// Reads two hex digits per byte; the i + 1 bound skips a trailing odd digit, so "0aff" gives 0x0A
// 0xFF and "0af" gives only 0x0A.
std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// A 53-byte binary property list whose one dictionary key is the UTF-16 text "é\0": libplist aborts
// when such a key is read.
const std::string kNulKeyPlist = fromHex(
    "62706c6973743030d101026200e900001001080b100000000000000101000000000000000300000000000000000000000000000012");

// Writes the low size bytes of value, most significant first: bigEndian(0x0102, 2) gives 0x01
// 0x02, and bigEndian(300, 1) keeps only 300 & 0xFF = 0x2C.
std::string bigEndian(std::size_t value, std::size_t size) {
    std::string out;
    for (std::size_t i = size; i-- > 0;) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A binary property list of `objects` (each its marker and content; references one byte wide, or two
// when there are more than 255 objects) with object 0 as the root.
std::string binaryPlist(const std::vector<std::string>& objects) {
    std::string bytes = "bplist00";
    std::vector<std::size_t> offsets;
    for (const std::string& object : objects) {
        offsets.push_back(bytes.size());
        bytes += object;
    }
    // The offset width must hold the largest offset, which lies below the table's position. For
    // example, an 8-byte header plus objects of 3, 2 and 3 bytes puts the table at 16, so offsets
    // are one byte wide.
    const std::size_t offsetSize = bytes.size() < 256 ? 1 : bytes.size() < 65536 ? 2 : 4;
    const std::size_t table = bytes.size();
    for (std::size_t offset : offsets) bytes += bigEndian(offset, offsetSize);
    // The trailer is 32 bytes: six zero bytes, the offset width, the reference width, then the
    // object count, top object 0 and the table's position as eight-byte big-endian numbers.
    bytes += std::string(6, '\0');
    bytes += static_cast<char>(offsetSize);
    // This reference width must match the one arrayChain writes, which also switches to two bytes
    // at 256 objects.
    bytes += static_cast<char>(objects.size() < 256 ? 1 : 2);
    bytes += bigEndian(objects.size(), 8) + bigEndian(0, 8) + bigEndian(table, 8);
    return bytes;
}

// Object `i` is an array holding object i + 1 `width` times; the last is the text "x".
std::vector<std::string> arrayChain(std::size_t arrays, int width) {
    // arrays + 1 is the object count including the final text, the same count binaryPlist uses to
    // choose the width.
    const std::size_t referenceSize = arrays + 1 < 256 ? 1 : 2;
    std::vector<std::string> objects;
    for (std::size_t i = 0; i < arrays; ++i) {
        // The width goes into the marker's low four bits. For example, arrayChain(2, 1) gives the
        // arrays A1 01 and A1 02 followed by the text, so the text sits two arrays deep.
        std::string array(1, static_cast<char>(0xA0 | width));
        for (int k = 0; k < width; ++k) array += bigEndian(i + 1, referenceSize);
        objects.push_back(array);
    }
    objects.push_back("\x51x");
    return objects;
}

// For example, xmlChain(2) gives <array><array><string>x</string></array></array> inside the plist
// element, so the text sits arrays levels deep.
std::string xmlChain(std::size_t arrays) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
    for (std::size_t i = 0; i < arrays; ++i) xml += "<array>";
    xml += "<string>x</string>";
    for (std::size_t i = 0; i < arrays; ++i) xml += "</array>";
    return xml + "</plist>";
}

TEST(PropertyListCheckTest, BinaryListsTheAppCanReadStillRead) {
    const std::string dictionary = binaryPlist({"\xD1\x01\x02",
                                                "\x51"
                                                "a",
                                                std::string("\x61\x00\xE9", 3)});
    ASSERT_TRUE(PropertyListCheck::isReadable(dictionary));
    EXPECT_EQ(PropertyList::fromBytes(dictionary), Value::dictionary({{"a", "é"}}));

    // Nesting up to the limit reads; the innermost text is there.
    Value deepest = PropertyList::fromBytes(binaryPlist(arrayChain(PropertyListCheck::kMaximumDepth, 1)));
    // Indexes [0] once per array level to reach the text at the bottom.
    for (std::size_t i = 0; i < PropertyListCheck::kMaximumDepth; ++i) deepest = deepest[0];
    EXPECT_EQ(deepest, Value("x"));
}

TEST(PropertyListCheckTest, DamagedOrHostileBinaryListsReadAsMissing) {
    // The "truncated" case keeps 40 of the 53 bytes and so loses the trailer. The last case sets
    // the final byte, the low byte of the table position, to 0x7F, which is past the list's end.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-16 key holding U+0000 (libplist aborts)", kNulKeyPlist},
        {"UTF-16 text holding U+0000", binaryPlist({"\xA1\x01", std::string("\x62\x00x\x00\x00", 5)})},
        {"ASCII key holding U+0000", binaryPlist({"\xD1\x01\x02",
                                                  std::string("\x53"
                                                              "a\0b",
                                                              4),
                                                  "\x51x"})},
        {"an array holding itself", binaryPlist({std::string("\xA1\x00", 2)})},
        {"a reference past the objects", binaryPlist({"\xA1\x05"})},
        {"a text running into the offset table", binaryPlist({"\x55"
                                                              "ab"})},
        {"an unknown kind of object", binaryPlist({"\x70"})},
        {"nested one deeper than the limit", binaryPlist(arrayChain(PropertyListCheck::kMaximumDepth + 1, 1))},
        // 60 arrays of two references to the next: 2^60 nodes once copied out.
        {"shared arrays that expand without end", binaryPlist(arrayChain(60, 2))},
        {"truncated", kNulKeyPlist.substr(0, 40)},
        {"an offset table past the end", kNulKeyPlist.substr(0, kNulKeyPlist.size() - 1) + "\x7F"},
    };
    // Each case must fail both ways: it is refused by the check, and fromBytes reads it as missing
    // rather than parsing it.
    for (const auto& c : cases) {
        EXPECT_FALSE(PropertyListCheck::isReadable(c.bytes)) << c.what;
        EXPECT_TRUE(PropertyList::fromBytes(c.bytes).isMissing()) << c.what;
    }
}

TEST(PropertyListCheckTest, XmlWithANulByteOrTooDeepReadsAsMissing) {
    // The length argument keeps the bytes after the embedded NUL, where a plain literal would
    // stop.
    const std::string nulInKey("<plist version=\"1.0\"><dict><key>uid\0x</key><string>evil</string></dict></plist>",
                               77);
    const std::string nulInText("<plist version=\"1.0\"><string>bj\0x</string></plist>", 48);
    EXPECT_TRUE(PropertyList::fromBytes(nulInKey).isMissing());
    EXPECT_TRUE(PropertyList::fromBytes(nulInText).isMissing());

    // Depth exactly kMaximumDepth still reads as an array; one more level is refused, as for
    // binary lists.
    EXPECT_TRUE(PropertyList::fromBytes(xmlChain(PropertyListCheck::kMaximumDepth)).isArray());
    EXPECT_TRUE(PropertyList::fromBytes(xmlChain(PropertyListCheck::kMaximumDepth + 1)).isMissing());
}

TEST(PropertyListCheckTest, ADamagedFileInTheAppHomeReadsAsEmpty) {
    // As the user defaults, the keychain or a configuration file, the file once crashed every launch.
    TemporaryHome home;
    ASSERT_TRUE(AtomicFile::write(AppPaths::userDefaultsFile(), kNulKeyPlist));
    // 0600 gives the file owner-only read and write permission.
    ASSERT_TRUE(AtomicFile::write(AppPaths::keychainFile(), kNulKeyPlist, 0600));
    ASSERT_TRUE(AtomicFile::write(AppPaths::documentsDirectory() + "/baseData.plist", kNulKeyPlist));

    // Each reader treats the damaged file as absent rather than failing.
    EXPECT_TRUE(UserDefaults::standard().objectForKey("é").isMissing());
    EXPECT_FALSE(Keychain::read("service", "key"));
    EXPECT_TRUE(PropertyList::readFile(AppPaths::documentsDirectory() + "/baseData.plist").isMissing());

    // And the app carries on writing over them.
    UserDefaults::standard().setObject("city", Value("北京"));
    EXPECT_EQ(UserDefaults::standard().objectForKey("city"), Value("北京"));
    ASSERT_TRUE(Keychain::write("service", "key", "value"));
    EXPECT_EQ(Keychain::read("service", "key"), "value");
}

}  // namespace
