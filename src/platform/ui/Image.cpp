#include "platform/ui/Image.h"

#include <cairo.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/foundation/ProcessObjects.h"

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

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->bytes.size() - cursor->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(cursor->bytes.data() + cursor->offset, length, data);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<Image> decodePng(std::string_view bytes, double scale) {
    ReadCursor cursor{bytes};
    cairo_surface_t* source = cairo_image_surface_create_from_png_stream(readPng, &cursor);
    if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(source);
        return nullptr;
    }
    int w = cairo_image_surface_get_width(source);
    int h = cairo_image_surface_get_height(source);
    // Draw onto ARGB32 so that grey, opaque and alpha-only pictures all end up in one format.
    std::shared_ptr<Image> image;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    if (data) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            std::copy_n(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), w,
                        pixels.begin() + static_cast<std::ptrdiff_t>(y) * w);
        image = std::make_shared<Image>(w, h, scale);
        image->setPixels(std::move(pixels));
    }
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
    return image;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg has no other way back from an error than a jump.
void jpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);  // NOLINT(cert-err52-cpp)
}
void jpegSilence(j_common_ptr, int) {}
void jpegNoMessage(j_common_ptr) {}

// Errors jump back to the caller's setjmp on error.jump instead of exiting, and print nothing.
jpeg_error_mgr* quietErrorManager(JpegError& error) {
    jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegSilence;
    error.manager.output_message = jpegNoMessage;
    return &error.manager;
}

// Kept free of objects with destructors between setjmp and longjmp.
bool decodeJpegInto(std::string_view bytes, std::vector<std::uint32_t>& pixels, int& width, int& height) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = quietErrorManager(error);
    if (setjmp(error.jump)) {  // NOLINT(cert-err52-cpp)
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    {
        JSAMPARRAY row =
            (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 3, 1);
        while (info.output_scanline < info.output_height) {
            std::size_t y = info.output_scanline;
            jpeg_read_scanlines(&info, row, 1);
            for (std::size_t x = 0; x < info.output_width; ++x) {
                const JSAMPLE* p = row[0] + x * 3;
                pixels[y * info.output_width + x] =
                    0xff000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]);
            }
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
    auto image = std::make_shared<Image>(w, h, scale);
    image->setPixels(std::move(pixels));
    return image;
}

// A PNG's size from its header (the IHDR chunk first, as the format requires); nothing when unsound.
bool pngSize(std::string_view bytes, int& width, int& height) {
    constexpr std::size_t kHeaderEnd = 8 + 8 + 13;
    constexpr std::uint32_t kLargestSide = 1 << 15;
    if (bytes.size() < kHeaderEnd || bytes.substr(12, 4) != "IHDR") return false;
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    if (word(8) != 13) return false;
    const std::uint32_t w = word(16), h = word(20);
    if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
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
    static constexpr unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    int width = 0, height = 0;
    if (bytes.size() < sizeof png ||
        !std::equal(std::begin(png), std::end(png), bytes.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }) ||
        !pngSize(bytes, width, height))
        return nullptr;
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
    static constexpr unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= sizeof png &&
        std::equal(std::begin(png), std::end(png), bytes.begin(),
                   [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
        return decodePng(bytes, scale);
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
        static_cast<unsigned char>(bytes[1]) == 0xd8)
        return decodeJpeg(bytes, scale);
    return nullptr;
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
