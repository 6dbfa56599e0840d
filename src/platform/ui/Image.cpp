#include "platform/ui/Image.h"

#include <cairo.h>
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/foundation/ProcessObjects.h"
#include "platform/ui/JpegScans.h"
#include "platform/ui/PngChunks.h"

namespace platform {

namespace {

std::uint32_t premultiplied(double r, double g, double b, double a) {
    a = std::clamp(a, 0.0, 1.0);  // an alpha out of range would wrap the colour channels
    auto channel = [a](double c) { return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * a * 255)); };
    std::uint32_t alpha = static_cast<std::uint32_t>(std::lround(a * 255));
    return alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

struct ReadCursor {
    std::string_view bytes;
    std::size_t offset = 0;
};

cairo_status_t writeToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG's declared size from its header (the IHDR chunk first, as the format requires); false when unsound.
bool pngSize(std::string_view bytes, std::uint32_t& width, std::uint32_t& height) {
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    constexpr std::size_t kHeaderEnd = 8 + 8 + 13;
    if (bytes.size() < kHeaderEnd ||
        !std::equal(std::begin(signature), std::end(signature), bytes.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }) ||
        bytes.substr(12, 4) != "IHDR")
        return false;
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    if (word(8) != 13) return false;
    width = word(16);
    height = word(20);
    return width != 0 && height != 0;
}

bool isPng(std::string_view bytes) {
    return bytes.size() >= 4 && static_cast<unsigned char>(bytes[0]) == 0x89 && bytes.substr(1, 3) == "PNG";
}

bool isJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
           static_cast<unsigned char>(bytes[1]) == 0xd8;
}

// What the header check makes of a PNG, with its size when it fits.
Image::Verdict pngVerdict(std::string_view bytes, int& width, int& height) {
    std::uint32_t w = 0, h = 0;
    if (!pngSize(bytes, w, h)) return Image::Verdict::NotAPicture;
    if (w > Image::kLargestSide || h > Image::kLargestSide ||
        static_cast<std::int64_t>(w) * static_cast<std::int64_t>(h) > Image::kPixelBudget)
        return Image::Verdict::Refused;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return Image::Verdict::Fits;
}

// A PNG whose header is sound and whose size is within the pixel budget.
bool pngFits(std::string_view bytes, int& width, int& height) {
    return pngVerdict(bytes, width, height) == Image::Verdict::Fits;
}

void pngFail(png_structp png, png_const_charp) {
    std::longjmp(png_jmpbuf(png), 1);  // NOLINT(cert-err52-cpp)
}
void pngSilence(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep data, std::size_t length) {
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (cursor->bytes.size() - cursor->offset < length) png_error(png, "truncated");
    std::copy_n(cursor->bytes.data() + cursor->offset, length, data);
    cursor->offset += length;
}

// Straight (unpremultiplied) RGBA bytes, as libpng leaves them, to premultiplied ARGB32 in place.
void premultiplyRgba(std::vector<std::uint32_t>& pixels) {
    // The same rounding as cairo's PNG reader: a × c / 255 to the nearest.
    const auto times = [](std::uint32_t alpha, std::uint32_t c) {
        const std::uint32_t t = alpha * c + 0x80;
        return (t + (t >> 8)) >> 8;
    };
    for (std::uint32_t& pixel : pixels) {
        unsigned char rgba[4];
        std::memcpy(rgba, &pixel, 4);
        const std::uint32_t a = rgba[3];
        pixel = a << 24 | times(a, rgba[0]) << 16 | times(a, rgba[1]) << 8 | times(a, rgba[2]);
    }
}

// Reads the PNG's rows into `rows`, each width × 4 bytes of RGBA whatever the file's format. Errors jump
// back here; kept free of objects with destructors between setjmp and longjmp.
bool readPngRows(ReadCursor& cursor, png_bytep* rows, int width, int height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngSilence);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {  // NOLINT(cert-err52-cpp)
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &cursor, pngRead);
    png_set_user_limits(png, Image::kLargestSide, Image::kLargestSide);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(height))
        png_error(png, "size differs from the header read");
    png_set_expand(png);  // palette to RGB, grey under 8 bits to 8, a transparent colour to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) png_error(png, "unexpected row");
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::shared_ptr<Image> decodePng(std::string_view bytes, double scale) {
    int width = 0, height = 0;
    // The pixels are allocated from the header's size: checked first.
    if (!pngFits(bytes, width, height)) return nullptr;
    // libpng writes each row straight into the picture's own pixels.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixels.data() + y * static_cast<std::size_t>(width));
    ReadCursor cursor{bytes};
    if (!readPngRows(cursor, rows.data(), width, height)) return nullptr;
    premultiplyRgba(pixels);
    return Image::withPixels(width, height, std::move(pixels), scale);
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg has no other way back from an error than a jump.
void jpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);  // NOLINT(cert-err52-cpp)
}
// Warnings are not printed; the one that says the data ran out before the picture did fails the decode,
// where libjpeg would go on over a made-up end and leave the rest of the picture grey.
void jpegWarning(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) jpegFail(info);
}
void jpegNoMessage(j_common_ptr) {}

// Called as libjpeg reads its input: a picture with more scans than any encoder writes is refused before
// it costs a pass over its coefficients per scan.
void jpegCountScans(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > Image::kMostJpegScans)
        jpegFail(info);
}

// Errors jump back to the caller's setjmp on error.jump instead of exiting, and print nothing.
jpeg_error_mgr* quietErrorManager(JpegError& error) {
    jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegWarning;
    error.manager.output_message = jpegNoMessage;
    return &error.manager;
}

// libjpeg's own working memory: room for the whole-image coefficient buffers of a progressive picture
// within the pixel budget.
constexpr long kJpegWorkingMemory = 160L * 1024 * 1024;

// Sets libjpeg's scale (N/8) to the largest output within the pixel budget and the largest side; false when even 1/8 is
// larger, or when a picture of several scans (a progressive one) is larger than the budget: libjpeg
// keeps its coefficients for the whole picture at full size, whatever the scale.
bool scaleWithinBudget(jpeg_decompress_struct& info) {
    const std::int64_t full = static_cast<std::int64_t>(info.image_width) * info.image_height;
    if (full <= 0) return false;
    if (jpeg_has_multiple_scans(&info) && full > Image::kPixelBudget) return false;
    info.scale_denom = 8;
    for (unsigned num = 8; num >= 1; --num) {
        info.scale_num = num;
        jpeg_calc_output_dimensions(&info);
        if (static_cast<std::int64_t>(info.output_width) * info.output_height <= Image::kPixelBudget &&
            info.output_width <= Image::kLargestSide && info.output_height <= Image::kLargestSide)
            return true;
    }
    return false;
}

// Reads the header and settles the output size; false when the picture is beyond the budget. Errors
// jump to the caller's setjmp; kept free of objects with destructors, as its callers are.
bool readJpegHeader(jpeg_decompress_struct& info, std::string_view bytes) {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    info.mem->max_memory_to_use = kJpegWorkingMemory;
    jpeg_read_header(&info, TRUE);
    // libjpeg turns YCCK into CMYK; the inks become RGB here.
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
    return scaleWithinBudget(info);
}

// One output pixel: RGB as it is, or CMYK inks over white. Files with Adobe's marker (Photoshop's) store
// the inks inverted (255 is no ink).
std::uint32_t opaquePixel(const JSAMPLE* p, bool cmyk, bool inverted) {
    if (!cmyk) return 0xff000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]);
    const auto light = [inverted](JSAMPLE ink) { return inverted ? std::uint32_t(ink) : 255u - ink; };
    const std::uint32_t k = light(p[3]);
    const auto channel = [&](JSAMPLE ink) { return (light(ink) * k + 127) / 255; };
    return 0xff000000u | channel(p[0]) << 16 | channel(p[1]) << 8 | channel(p[2]);
}

// What libjpeg makes of a JPEG's header, with the size it decodes to when that fits. Kept free of
// objects with destructors between setjmp and longjmp.
Image::Verdict jpegHeaderVerdict(std::string_view bytes, int& width, int& height) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = quietErrorManager(error);
    if (setjmp(error.jump)) {  // NOLINT(cert-err52-cpp)
        jpeg_destroy_decompress(&info);
        return Image::Verdict::NotAPicture;
    }
    jpeg_create_decompress(&info);
    const bool fits = readJpegHeader(info, bytes);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return fits ? Image::Verdict::Fits : Image::Verdict::Refused;
}

// Kept free of objects with destructors between setjmp and longjmp.
bool decodeJpegInto(std::string_view bytes, std::vector<std::uint32_t>& pixels, int& width, int& height) {
    jpeg_decompress_struct info;
    JpegError error;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = jpegCountScans;
    info.err = quietErrorManager(error);
    if (setjmp(error.jump)) {  // NOLINT(cert-err52-cpp)
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    if (!readJpegHeader(info, bytes)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const bool cmyk = info.out_color_space == JCS_CMYK;
    const bool inverted = info.saw_Adobe_marker != 0;
    const auto components = static_cast<std::size_t>(info.output_components);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    {
        JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                   info.output_width * static_cast<JDIMENSION>(components), 1);
        while (info.output_scanline < info.output_height) {
            std::size_t y = info.output_scanline;
            jpeg_read_scanlines(&info, row, 1);
            for (std::size_t x = 0; x < info.output_width; ++x)
                pixels[y * info.output_width + x] = opaquePixel(row[0] + x * components, cmyk, inverted);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool encodeJpegInto(const std::vector<std::uint32_t>& pixels, int width, int height, int quality, unsigned char*& out,
                    unsigned long& outSize) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = quietErrorManager(error);
    if (setjmp(error.jump)) {  // NOLINT(cert-err52-cpp)
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               static_cast<JDIMENSION>(width) * 3, 1);
    while (info.next_scanline < info.image_height) {
        std::size_t y = info.next_scanline;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            // Premultiplied values are the picture flattened onto black, as the phone's encoder does.
            std::uint32_t p = pixels[y * static_cast<std::size_t>(width) + x];
            row[0][x * 3] = static_cast<JSAMPLE>(p >> 16 & 0xff);
            row[0][x * 3 + 1] = static_cast<JSAMPLE>(p >> 8 & 0xff);
            row[0][x * 3 + 2] = static_cast<JSAMPLE>(p & 0xff);
        }
        jpeg_write_scanlines(&info, row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

std::shared_ptr<Image> decodeJpeg(std::string_view bytes, double scale) {
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    if (!decodeJpegInto(bytes, pixels, w, h) || w <= 0 || h <= 0) return nullptr;
    return Image::withPixels(w, h, std::move(pixels), scale);
}

// Half the size (rounded up, the last odd row or column averaged with itself): each pixel the mean of a
// 2 × 2 block, channel by channel, which premultiplied ARGB allows without unpremultiplying.
std::vector<std::uint32_t> halved(const std::uint32_t* pixels, int width, int height, int& outWidth, int& outHeight) {
    outWidth = (width + 1) / 2;
    outHeight = (height + 1) / 2;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
    const auto at = [pixels, width](int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < outHeight; ++y) {
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < outWidth; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, width - 1);
            const std::uint32_t a = at(x0, y0), b = at(x1, y0), c = at(x0, y1), d = at(x1, y1);
            std::uint32_t mean = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const std::uint32_t sum =
                    (a >> shift & 0xff) + (b >> shift & 0xff) + (c >> shift & 0xff) + (d >> shift & 0xff);
                mean |= (sum + 2) / 4 << shift;
            }
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth) + static_cast<std::size_t>(x)] = mean;
        }
    }
    return out;
}

// Calls `visit` with the size of each reduced copy makeReducedLevels() makes, largest first: halvings
// (rounded up) of a picture with a side over kLargestUnreducedSide, until the longer side is at most
// kSmallestLevelSide.
template <typename Visit>
void eachReducedSize(int width, int height, Visit visit) {
    if (std::max(width, height) <= Image::kLargestUnreducedSide) return;
    while (std::max(width, height) > Image::kSmallestLevelSide) {
        width = (width + 1) / 2;
        height = (height + 1) / 2;
        visit(width, height);
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct NamedImages {
    std::string directory = std::string(QUILLORA_RESOURCES) + "/images";
    std::map<std::string, std::shared_ptr<Image>> cache;
};

std::string& resourceDirectory() { return ProcessObjects::get<NamedImages>().directory; }

std::map<std::string, std::shared_ptr<Image>>& namedCache() { return ProcessObjects::get<NamedImages>().cache; }

}  // namespace

Image::Image(int pixelWidth, int pixelHeight, double scale)
    : width_(std::max(0, pixelWidth)), height_(std::max(0, pixelHeight)), scale_(scale > 0 ? scale : 1),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

std::shared_ptr<Image> Image::deferredPng(std::string bytes, double scale) {
    int width = 0, height = 0;
    if (!pngFits(bytes, width, height)) return nullptr;
    auto image = std::make_shared<Image>(0, 0, scale);
    image->width_ = width;
    image->height_ = height;
    image->encoded_ = std::make_shared<const std::string>(std::move(bytes));
    return image;
}

void Image::decode() const {
    const std::shared_ptr<Image> decoded = decodePng(*encoded_, scale_);
    encoded_.reset();
    if (decoded && decoded->width_ == width_ && decoded->height_ == height_) pixels_ = std::move(decoded->pixels_);
    else pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
}

void Image::setPixels(std::vector<std::uint32_t> pixels) {
    encoded_.reset();
    reduced_.clear();
    pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    pixels_ = std::move(pixels);
}

std::shared_ptr<Image> Image::named(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& cache = namedCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;

    std::string base = name;
    std::string extension = ".png";
    if (auto dot = name.rfind('.'); dot != std::string::npos && name.find('/', dot) == std::string::npos) {
        std::string ext = name.substr(dot);
        if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
            base = name.substr(0, dot);
            extension = ext;
        }
    }
    const std::string& dir = resourceDirectory();
    std::shared_ptr<Image> image;
    for (auto [suffix, scale] : {std::pair{"@2x", 2.0}, std::pair{"", 1.0}, std::pair{"@3x", 3.0}}) {
        std::string path = dir;
        path.append("/").append(base).append(suffix).append(extension);
        std::string bytes = readFile(path);
        if (bytes.empty()) continue;
        image = deferredPng(bytes, scale);
        if (!image) image = fromData(bytes, scale);
        if (image) break;
    }
    if (!image) return nullptr;
    image->setName(name);
    cache[name] = image;
    return image;
}

void Image::setResourceDirectory(const std::string& directory) {
    resourceDirectory() = directory.empty() ? std::string(QUILLORA_RESOURCES) + "/images" : directory;
    namedCache().clear();
}

std::shared_ptr<Image> Image::fromData(std::string_view bytes, double scale) {
    if (isPng(bytes)) return decodePng(bytes, scale);
    if (isJpeg(bytes)) return decodeJpeg(bytes, scale);
    return nullptr;
}

Image::Verdict Image::checkHeader(std::string_view bytes) {
    int width = 0, height = 0;
    if (isPng(bytes)) {
        const Verdict verdict = pngVerdict(bytes, width, height);
        if (verdict != Verdict::Fits) return verdict;
        return PngChunks::reachEnd(bytes) ? Verdict::Fits : Verdict::CutShort;
    }
    if (!isJpeg(bytes)) return Verdict::NotAPicture;
    const Verdict verdict = jpegHeaderVerdict(bytes, width, height);
    if (verdict != Verdict::Fits) return verdict;
    // Refused from its bytes, before a decode starts a pass over the coefficients for each scan.
    const JpegScans scans = JpegScans::walk(bytes, kMostJpegScans);
    if (scans.count() > kMostJpegScans) return Verdict::Refused;
    return scans.reachesEnd() ? Verdict::Fits : Verdict::CutShort;
}

bool Image::decodedSize(std::string_view bytes, int& width, int& height) {
    if (isPng(bytes)) return pngVerdict(bytes, width, height) == Verdict::Fits;
    return isJpeg(bytes) && jpegHeaderVerdict(bytes, width, height) == Verdict::Fits;
}

std::shared_ptr<Image> Image::withPixels(int pixelWidth, int pixelHeight, std::vector<std::uint32_t> pixels,
                                         double scale) {
    auto image = std::make_shared<Image>(0, 0, scale);
    image->width_ = std::max(0, pixelWidth);
    image->height_ = std::max(0, pixelHeight);
    image->setPixels(std::move(pixels));
    return image;
}

std::shared_ptr<Image> Image::withColor(Color color, Size size) {
    int w = std::max(1, static_cast<int>(std::lround(size.width)));
    int h = std::max(1, static_cast<int>(std::lround(size.height)));
    auto image = std::make_shared<Image>(w, h, 1);
    image->setPixels(std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                                premultiplied(color.red, color.green, color.blue, color.alpha)));
    image->setName("color:" + color.hexText());
    return image;
}

void Image::makeReducedLevels() {
    reduced_.clear();
    const std::uint32_t* source = pixels().data();
    int width = width_, height = height_;
    eachReducedSize(width_, height_, [&](int, int) {
        Level level{0, 0, nullptr};
        level.pixels = std::make_shared<const std::vector<std::uint32_t>>(
            halved(source, width, height, level.width, level.height));
        source = level.pixels->data();
        width = level.width;
        height = level.height;
        reduced_.push_back(std::move(level));
    });
}

std::size_t Image::shownBytes(int pixelWidth, int pixelHeight) {
    const auto bytes = [](int width, int height) {
        return static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4;
    };
    std::size_t total = bytes(pixelWidth, pixelHeight);
    eachReducedSize(pixelWidth, pixelHeight, [&](int width, int height) { total += bytes(width, height); });
    return total;
}

std::size_t Image::levelFor(Size drawnPixels) const {
    std::size_t chosen = 0;
    // A hair of slack so that a copy exactly the drawn size counts as large enough.
    constexpr double kSlack = 1e-6;
    for (std::size_t i = 0; i < reduced_.size(); ++i) {
        if (reduced_[i].width + kSlack < drawnPixels.width || reduced_[i].height + kSlack < drawnPixels.height) break;
        chosen = i + 1;
    }
    return chosen;
}

Size Image::size() const { return Size{width_ / scale_, height_ / scale_}; }

Color Image::pixelColor(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    std::uint32_t p =
        pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    double a = (p >> 24 & 0xff) / 255.0;
    if (a <= 0) return Color::clear();
    auto channel = [a](std::uint32_t c) { return std::min(1.0, c / 255.0 / a); };
    return Color{channel(p >> 16 & 0xff), channel(p >> 8 & 0xff), channel(p & 0xff), a};
}

std::shared_ptr<Image> Image::stretchable(double leftCap, double topCap) const {
    auto copy = std::make_shared<Image>(*this);
    copy->leftCap_ = std::max(0.0, leftCap);
    copy->topCap_ = std::max(0.0, topCap);
    return copy;
}

std::string Image::jpegData(double quality) const {
    if (width_ <= 0 || height_ <= 0) return {};
    int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    bool ok = encodeJpegInto(pixels(), width_, height_, std::max(1, q), out, outSize);
    std::string bytes = ok && out ? std::string(reinterpret_cast<const char*>(out), outSize) : std::string();
    std::free(out);
    return bytes;
}

std::string Image::pngData() const {
    if (width_ <= 0 || height_ <= 0) return {};
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width_);
    std::vector<unsigned char> buffer(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels().begin() + static_cast<std::ptrdiff_t>(y) * width_, width_,
                    reinterpret_cast<std::uint32_t*>(buffer.data() + static_cast<std::ptrdiff_t>(y) * stride));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(buffer.data(), CAIRO_FORMAT_ARGB32, width_, height_, stride);
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface, writeToString, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace platform
