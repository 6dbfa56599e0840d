#pragma once
// A decoded picture: premultiplied ARGB32 pixels (the painter's own format) with a point size and scale.
// Keeps where it came from (bundle name or URL) so that dumps and tests can say which picture is shown.
// A bundle picture is decoded when its pixels are first asked for: a screen that is only laid out and
// read (the scripted mode's dump) never pays for its pictures' pixels.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"

namespace platform {

class Image {
public:
    Image(int pixelWidth, int pixelHeight, double scale = 1);

    // A bundle image from resources/images: NAME@2x.png (scale 2) when present, else NAME.png.
    // Null when there is no such picture. The name may carry its extension.
    static std::shared_ptr<Image> named(const std::string& name);
    // Where named() looks (tests point it at their own pictures); "" puts back the bundle's folder.
    static void setResourceDirectory(const std::string& directory);
    // The most pixels a decoded picture holds: 4096 × 4096, 64 MiB of ARGB32. A phone photo (12 Mpx), a
    // cover, a banner or a question's stem picture fits; a picture declaring more is refused before any
    // of its pixels are allocated, or, for a JPEG, decoded scaled down by libjpeg until it fits.
    static constexpr std::int64_t kPixelBudget = std::int64_t{4096} * 4096;
    // The longest side a picture may have: the painter's (cairo's) own limit.
    static constexpr std::uint32_t kLargestSide = 32767;
    // The most scans a JPEG may have. Encoders write one (baseline) or about ten (progressive); each scan
    // costs a pass over the whole picture's coefficients, so a file repeating scans is refused.
    static constexpr int kMostJpegScans = 100;

    // Decodes PNG or JPEG bytes; null when they are neither, are damaged or end before their format does,
    // declare more than the budget or (a JPEG) have more than kMostJpegScans scans. An RGB, grey, CMYK or
    // YCCK JPEG decodes. Thread-safe.
    static std::shared_ptr<Image> fromData(std::string_view bytes, double scale = 1);

    // What the header check makes of bytes, before anything is decoded.
    enum class Verdict {
        Fits,         // a sound PNG or JPEG header within the pixel budget, and the file whole (its pixels
                      // may still be damaged)
        Refused,      // a picture asking more work than any picture shown: over the budget or the largest
                      // side, or a JPEG of more than kMostJpegScans scans
        CutShort,     // a picture that ends before its format does: a JPEG without its end-of-image marker,
                      // a PNG without its end chunk (a download cut short)
        NotAPicture,  // neither a PNG nor a JPEG, or a header that does not read
    };
    // The check every road takes before it keeps or decodes a picture: the declared size, a JPEG's scans
    // counted from its segments, and the format's end reached. Walks the bytes once and allocates no
    // pixels. Thread-safe.
    static Verdict checkHeader(std::string_view bytes);
    // The pixel size fromData() decodes the bytes to (a large JPEG scaled down), from their header alone;
    // false when the header is not a picture's or is over the budget. Thread-safe.
    static bool decodedSize(std::string_view bytes, int& width, int& height);
    // A picture over pixels already made (row-major premultiplied ARGB32, resized to width × height),
    // without a blank picture allocated first.
    static std::shared_ptr<Image> withPixels(int pixelWidth, int pixelHeight, std::vector<std::uint32_t> pixels,
                                             double scale = 1);
    // A one-colour picture (1 × 1 by default), used as a flat background.
    static std::shared_ptr<Image> withColor(Color color, Size size = Size{1, 1});

    // Size in points (pixels divided by scale).
    Size size() const;
    double scale() const { return scale_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Row-major premultiplied ARGB32, width × height words.
    const std::vector<std::uint32_t>& pixels() const {
        if (encoded_) decode();
        return pixels_;
    }
    // For a picture being built (decoders, tests); resized to width × height. Drops any reduced copies.
    void setPixels(std::vector<std::uint32_t> pixels);
    // Colour of one pixel, unpremultiplied; clear outside the picture.
    Color pixelColor(int x, int y) const;

    // A reduced copy of a large picture, for drawing it small without reading all its pixels each frame.
    struct Level {
        int width;
        int height;
        std::shared_ptr<const std::vector<std::uint32_t>> pixels;
    };
    // A picture with a side longer than this gets reduced copies when it is decoded for showing.
    static constexpr int kLargestUnreducedSide = 1024;
    // Halving stops once the longer side is at most this.
    static constexpr int kSmallestLevelSide = 512;
    // Adds the picture's halvings (2 × 2 box averages) down to kSmallestLevelSide when it is larger than
    // kLargestUnreducedSide; nothing otherwise. Meant for the decoding thread, before the picture is shared.
    void makeReducedLevels();
    // The bytes of pixels a picture of that size holds once decoded for showing, its reduced copies included.
    static std::size_t shownBytes(int pixelWidth, int pixelHeight);
    // The halvings, largest first; empty for a picture without any.
    const std::vector<Level>& reducedLevels() const { return reduced_; }
    // Which copy to draw when the whole picture covers `drawnPixels` device pixels: 0 for the picture
    // itself, i for reducedLevels()[i - 1]. The smallest copy at least that large on both sides.
    std::size_t levelFor(Size drawnPixels) const;

    // Caps that stay unstretched when the picture is drawn larger (left and top, in points).
    std::shared_ptr<Image> stretchable(double leftCap, double topCap) const;
    double leftCapWidth() const { return leftCap_; }
    double topCapHeight() const { return topCap_; }

    // Encoded forms. Quality runs from 0 to 1.
    std::string jpegData(double quality) const;
    std::string pngData() const;

    // Where the picture came from, for dumps: a bundle name, a URL, "color:#RRGGBB" or "".
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    // A PNG whose size its header gives, decoded on first use; null when the header is not sound.
    static std::shared_ptr<Image> deferredPng(std::string bytes, double scale);
    // Decodes the bytes kept for later; a picture that does not decode is transparent.
    void decode() const;

    int width_;
    int height_;
    double scale_;
    mutable std::vector<std::uint32_t> pixels_;
    // The encoded picture while its pixels are still to be decoded.
    mutable std::shared_ptr<const std::string> encoded_;
    std::vector<Level> reduced_;
    double leftCap_ = 0;
    double topCap_ = 0;
    std::string name_;
};

}  // namespace platform
