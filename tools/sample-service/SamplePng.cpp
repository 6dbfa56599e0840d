/*
 * Writes PNG files without an image library. solid turns a six-digit hex colour into RGB and
 * repeats it for every pixel. encode puts filter byte 0 before each row, deflates the rows with
 * zlib, then writes the signature and the IHDR, IDAT and IEND chunks. Both throw invalid_argument
 * for a non-positive size. encode also throws when the pixel buffer's length is not 3 × width ×
 * height, and throws runtime_error if compression fails.
 */
#include "SamplePng.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// A chunk is its data length, the four type letters, the data, then a CRC-32 over type and data
// but not the length. Both integers are big-endian.
void appendChunk(std::string& out, const char type[5], const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    appendBigEndian(out, static_cast<std::uint32_t>(
                             crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string SamplePng::solid(int width, int height, const std::string& hex) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("SamplePng: empty size");
    // Grey stays whenever `hex` is not exactly six characters or holds a non-hex character.
    unsigned char rgb[3] = {0xcc, 0xcc, 0xcc};
    if (hex.size() == 6) {
        bool valid = true;
        unsigned char parsed[3];
        for (std::size_t i = 0; i < 3; ++i) {
            const int high = hexDigit(hex[2 * i]);
            const int low = hexDigit(hex[2 * i + 1]);
            valid = valid && high >= 0 && low >= 0;
            // For "f68e42" the pairs give 0xf6, 0x8e and 0x42. A -1 digit turns `valid` false, so
            // `parsed` is then never copied.
            parsed[i] = static_cast<unsigned char>(high * 16 + low);
        }
        if (valid) std::copy(parsed, parsed + 3, rgb);
    }
    std::string pixels;
    pixels.reserve(static_cast<std::size_t>(height) * 3 * static_cast<std::size_t>(width));
    for (int i = 0; i < width * height; ++i) pixels.append(reinterpret_cast<const char*>(rgb), 3);
    return encode(width, height, pixels);
}

std::string SamplePng::encode(int width, int height, const std::string& pixels) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("SamplePng: empty size");
    // Three bytes per pixel: a width of 4 gives 12-byte rows, and with the filter byte 13 bytes
    // per scan line in `raw`.
    const std::size_t row = 3 * static_cast<std::size_t>(width);
    if (pixels.size() != row * static_cast<std::size_t>(height))
        throw std::invalid_argument("SamplePng: pixels of another size");

    // Each scan line: filter byte 0, then the pixels.
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + row));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.append(pixels, static_cast<std::size_t>(y) * row, row);
    }
    // compressBound gives the worst-case output size. compress2 at level 9 writes the real size
    // back into compressedSize, which then trims the buffer.
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string compressed(compressedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &compressedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("SamplePng: compression failed");
    compressed.resize(compressedSize);

    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, no filter method, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", "");
    return png;
}
