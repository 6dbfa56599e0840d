/*
 * Tests the image layer's encoders and decoders and the checks that come before decoding. PNG and
 * JPEG bytes go through `fromData` and `checkHeader`; the tests cover complete, damaged,
 * cut-short, over-budget, too-long-sided and many-scan files, and `checkHeader` gives one of four
 * verdicts. `JpegScans::walk` is tested on its own, segment by segment. `AllocationCount` bounds
 * how much a decode allocates. The fixture gives each test an empty resource folder, so `named`
 * reads only what that test writes. Reduced copies, `levelFor`, stretchable copies and the centred
 * photo crop follow.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ImagePickerController.h"
#include "platform/ui/Image.h"
#include "platform/ui/JpegScans.h"
#include "tests/support/fixture/DeclaredSize.h"
#include "tests/support/fixture/JpegSamples.h"
#include "tests/support/sanitizer/AllocationCount.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class ImageTest : public ViewTestFixture {
protected:
    // The base fixture's set-up runs first, and its tear-down runs last, so this fixture's folder
    // lives inside the base fixture's lifetime.
    void SetUp() override {
        ViewTestFixture::SetUp();
        // `mkdtemp` replaces the trailing X's in place, which is why the string's own buffer is
        // passed; the folder it makes is unique to this run.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillora-images-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Every `Image::named` call in the test now resolves names against this empty folder, so
        // only files written by the test can be found.
        Image::setResourceDirectory(dir_);
    }
    void TearDown() override {
        // Uses the `error_code` overload, so a folder that cannot be removed does not throw from
        // tear-down.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        ViewTestFixture::TearDown();
    }
    void write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before any `named` call reads it.
        std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
    }
    std::string dir_;
};

bool near(const Color& a, const Color& b, double tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

TEST_F(ImageTest, PngKeepsEveryPixelAndJpegKeepsTheColourClose) {
    Color orange = Color::fromHex(0xf68e42);
    auto flat = Image::withColor(orange, Size{8, 6});
    EXPECT_EQ(flat->size(), (Size{8, 6}));
    // A flat-colour image is named after its colour in upper-case hex.
    EXPECT_EQ(flat->name(), "color:#F68E42");

    auto png = Image::fromData(flat->pngData());
    ASSERT_NE(png, nullptr);
    // PNG is lossless, so every pixel comes back bit for bit.
    EXPECT_EQ(png->pixels(), flat->pixels());

    // Half-transparent pixels survive PNG; JPEG flattens them.
    auto glass = Image::withColor(Color::white().withAlpha(0.5), Size{2, 2});
    EXPECT_TRUE(near(Image::fromData(glass->pngData())->pixelColor(1, 1), Color::white().withAlpha(0.5), 0.01));
    // An alpha beyond 1 is opaque, not a colour spilling into its neighbours.
    auto over = Image::withColor(Color::fromHex(0x8040c0).withAlpha(1.5), Size{1, 1});
    // The out-of-range alpha is clamped, and the pixel equals the same colour fully opaque.
    EXPECT_TRUE(near(over->pixelColor(0, 0), Color::fromHex(0x8040c0), 0.01));

    std::string jpeg = flat->jpegData(0.2);
    ASSERT_GT(jpeg.size(), 2u);
    // A JPEG begins with a marker byte of 0xff.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xff);
    auto decoded = Image::fromData(jpeg);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->pixelWidth(), 8);
    // At quality 0.2 the flat colour may drift, so one inner pixel is checked within 0.08 per
    // channel.
    EXPECT_TRUE(near(decoded->pixelColor(3, 3), orange, 0.08));
    EXPECT_GT(flat->jpegData(1.0).size(), 0u);
}

TEST_F(ImageTest, DamagedOrUnknownBytesGiveNoImage) {
    std::string png = Image::withColor(Color::black(), Size{4, 4})->pngData();
    std::string jpeg = Image::withColor(Color::black(), Size{4, 4})->jpegData(0.5);
    const std::string inputs[] = {"", "GIF89a", png.substr(0, png.size() / 2), jpeg.substr(0, 20),
                                  std::string("\xff\xd8\xff", 3)};
    // The input's size is printed on failure, which tells which of the five inputs decoded.
    for (const auto& bytes : inputs) EXPECT_EQ(Image::fromData(bytes), nullptr) << bytes.size();
}

// A picture of `width` × `height` with some detail, as a photo has.
std::shared_ptr<Image> photo(int width, int height) {
    // Each pixel is opaque, with red taken from x, green from y and blue from x XOR y, all masked
    // to a byte; for example, x=3, y=5 gives 0xff030506.
    auto image = std::make_shared<Image>(width, height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                0xff000000u | static_cast<std::uint32_t>(x & 0xff) << 16 | static_cast<std::uint32_t>(y & 0xff) << 8 |
                static_cast<std::uint32_t>((x ^ y) & 0xff);
    image->setPixels(std::move(pixels));
    return image;
}

TEST_F(ImageTest, ReadersCheckTheDeclaredSizeBeforeAllocatingItsPixels) {
    if (!AllocationCount::available()) GTEST_SKIP() << "allocations are counted through the sanitizer's hooks";
    // These small valid files serve as templates; `jpegDeclaring` and `pngDeclaring` rewrite only
    // the size in their headers.
    const std::string smallJpeg = Image::withColor(Color::black(), Size{16, 16})->jpegData(0.5);
    const std::string smallPng = Image::withColor(Color::black(), Size{16, 16})->pngData();
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // The pixel budget in bytes, at four bytes per pixel.
    constexpr std::size_t kBudgetBytes = static_cast<std::size_t>(Image::kPixelBudget) * 4;
    struct Case {
        const char* what;
        std::string bytes;
        int width, height;  // what decodes; 0 when refused
        std::size_t mostAllocated;
    };
    const Case cases[] = {
        {"JPEG declaring 60000 x 60000: even an eighth is over the budget", jpegDeclaring(smallJpeg, 60000, 60000), 0,
         0, kMiB},
        {"JPEG declaring 16000 x 16000: decoded at a quarter", jpegDeclaring(smallJpeg, 16000, 16000), 4000, 4000,
         kBudgetBytes + 8 * kMiB},
        {"PNG declaring 60000 x 60000", pngDeclaring(smallPng, 60000, 60000), 0, 0, kMiB},
        {"PNG declaring 16000 x 16000", pngDeclaring(smallPng, 16000, 16000), 0, 0, kMiB},
        {"a 12-megapixel photo as JPEG", photo(4032, 3024)->jpegData(0.8), 4032, 3024,
         std::size_t{4032} * 3024 * 4 + 8 * kMiB},
        // Decoded straight into its pixels: one picture's worth and libpng's small buffers.
        {"a photo as PNG", photo(1200, 900)->pngData(), 1200, 900, std::size_t{1200} * 900 * 4 + kMiB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Refused files stay under 1 KiB, so the refusal comes from the declared size and not from
        // the amount of data.
        EXPECT_LT(c.bytes.size(), c.width == 0 ? 1024u : 64 * kMiB);
        // The header check alone must agree with whether a decode is expected.
        EXPECT_EQ(Image::checkHeader(c.bytes) == Image::Verdict::Fits, c.width != 0);
        std::shared_ptr<Image> image;
        const auto tally = AllocationCount::during([&] { image = Image::fromData(c.bytes); });
        // For the refused cases, the 1 MiB ceiling shows that no pixel buffer of the declared size
        // was made. For a 4032 × 3024 photo, the ceiling is its 48,771,072 bytes of pixels plus 8
        // MiB.
        EXPECT_LT(tally.total, c.mostAllocated);
        if (c.width == 0) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelWidth(), c.width);
        EXPECT_EQ(image->pixelHeight(), c.height);
    }
}

// `manyScanJpeg(w, h, n)` yields 10 + n − 1 scans. With n = kMostJpegScans − 10 + 1 that is
// exactly kMostJpegScans, and one more n goes one scan over.
TEST_F(ImageTest, AJpegWithMoreScansThanAnyEncoderWritesIsRefused) {
    // libjpeg's simple progression writes 10 scans; manyScanJpeg adds its last one scans - 1 more times.
    constexpr int kOwnScans = 10;
    struct Case {
        const char* what;
        std::string bytes;
        bool decodes;
    };
    const Case cases[] = {
        {"an ordinary progressive photo", progressiveJpeg(640, 480), true},
        {"exactly the most scans", manyScanJpeg(64, 64, Image::kMostJpegScans - kOwnScans + 1), true},
        {"one scan more", manyScanJpeg(64, 64, Image::kMostJpegScans - kOwnScans + 2), false},
        // Unbounded, this one takes seconds of passes over its coefficients.
        {"3000 scans", manyScanJpeg(2048, 2048, 3000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refused from its bytes by the header check, and by the decoder's own bound behind it.
        EXPECT_EQ(Image::checkHeader(c.bytes), c.decodes ? Image::Verdict::Fits : Image::Verdict::Refused);
        const auto image = Image::fromData(c.bytes);
        EXPECT_EQ(image != nullptr, c.decodes);
    }
    // A progressive file well under the limit still decodes to its full size.
    const auto photo = Image::fromData(progressiveJpeg(640, 480));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->pixelWidth(), 640);
    EXPECT_EQ(photo->pixelHeight(), 480);
}

// Where each scan of a JPEG begins: the offset of each FF DA that starts a segment.
std::vector<std::size_t> scanStarts(const std::string& jpeg) {
    std::vector<std::size_t> starts;
    // The search resumes two bytes on, past the marker just found. In encoder output, an FF inside
    // entropy-coded data is followed by 00 or a restart marker, so these offsets are real scans
    // unless a segment's contents carry the bytes.
    for (std::size_t at = jpeg.find("\xff\xda"); at != std::string::npos; at = jpeg.find("\xff\xda", at + 2))
        starts.push_back(at);
    return starts;
}

// The scan counter walks a JPEG's segments as a decoder does, over the shapes encoders and attackers write.
TEST_F(ImageTest, TheScanCountWalksTheSegmentsOfAJpeg) {
    constexpr int kOwnScans = 10;  // libjpeg's simple progression
    // Encoder output at 64 × 48 in each shape the walk must handle, before any of it is altered
    // below.
    const std::string baseline = photo(64, 48)->jpegData(0.8);
    const std::string progressive = progressiveJpeg(64, 48);
    const std::string grainy = grainyJpegWithRestarts(64, 48, false);
    const std::string grainyProgressive = grainyJpegWithRestarts(64, 48, true);
    // The grain makes stuffed zero bytes and the restart interval RSTn markers, inside the scans.
    ASSERT_NE(grainy.find(std::string_view("\xff\x00", 2), scanStarts(grainy).at(0)), std::string::npos);
    ASSERT_NE(grainy.find("\xff\xd1", scanStarts(grainy).at(0)), std::string::npos);
    // A comment whose text holds the bytes of an SOS marker: inside a segment, they are no scan.
    const std::string comment("\xff\xfe\x00\x08\xff\xda\x00\x02\xff\xda", 10);
    // The segment is inserted right after the two start-of-image bytes, before any real segment.
    const std::string withComment = baseline.substr(0, 2) + comment + baseline.substr(2);
    // Cut inside its fifth scan's entropy-coded data, and inside a segment's length.
    const std::string cutInScan = progressive.substr(0, scanStarts(progressive).at(4) + 20);
    // Cut 3 bytes past the fifth FF DA, which is midway through that segment's two-byte length;
    // only four scans are complete, so the count is 4.
    const std::string cutInLength = progressive.substr(0, scanStarts(progressive).at(4) + 3);
    // Bytes between segments that are no marker, as a damaged file has: passed over, as libjpeg does.
    const std::size_t first = scanStarts(progressive).at(0);
    // The five non-marker bytes sit just before the first scan's marker.
    const std::string strayBytes = progressive.substr(0, first) + "stray" + progressive.substr(first);

    // An end-of-image marker's bytes inside a comment, in a file cut short after it: no end.
    const std::string endInComment = baseline.substr(0, 2) + std::string("\xff\xfe\x00\x04\xff\xd9", 6) +
                                     baseline.substr(2, scanStarts(baseline).at(0) + 20 - 2);

    struct Case {
        const char* what;
        std::string bytes;
        int scans;
        bool reachesEnd;
        Image::Verdict verdict;
    };
    const Case cases[] = {
        {"an ordinary baseline picture", baseline, 1, true, Image::Verdict::Fits},
        {"a progressive picture", progressive, kOwnScans, true, Image::Verdict::Fits},
        {"exactly the most scans", manyScanJpeg(64, 48, Image::kMostJpegScans - kOwnScans + 1), Image::kMostJpegScans,
         true, Image::Verdict::Fits},
        {"one scan more", manyScanJpeg(64, 48, Image::kMostJpegScans - kOwnScans + 2), Image::kMostJpegScans + 1, false,
         Image::Verdict::Refused},
        {"3000 scans: counted no further than one past the limit", manyScanJpeg(64, 48, 3000),
         Image::kMostJpegScans + 1, false, Image::Verdict::Refused},
        {"stuffed bytes and restart markers in a baseline scan", grainy, 1, true, Image::Verdict::Fits},
        {"stuffed bytes and restart markers in progressive scans", grainyProgressive, kOwnScans, true,
         Image::Verdict::Fits},
        {"an SOS marker's bytes inside a comment", withComment, 1, true, Image::Verdict::Fits},
        {"truncated inside its fifth scan", cutInScan, 5, false, Image::Verdict::CutShort},
        {"truncated inside a segment's length", cutInLength, 4, false, Image::Verdict::CutShort},
        {"truncated after an EOI marker's bytes inside a comment", endInComment, 1, false, Image::Verdict::CutShort},
        {"stray bytes before a marker", strayBytes, kOwnScans, true, Image::Verdict::Fits},
        {"only the start of an image", baseline.substr(0, 2), 0, false, Image::Verdict::NotAPicture},
        {"a PNG", photo(8, 8)->pngData(), 0, false, Image::Verdict::Fits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The walk is given the limit and stops counting at one past it, so 3000 scans report
        // kMostJpegScans + 1.
        const JpegScans scans = JpegScans::walk(c.bytes, Image::kMostJpegScans);
        EXPECT_EQ(scans.count(), c.scans);
        EXPECT_EQ(scans.reachesEnd(), c.reachesEnd);
        EXPECT_EQ(Image::checkHeader(c.bytes), c.verdict);
    }
    // Refused and not-a-picture are told apart: only the first is a picture refused for its work.
    EXPECT_EQ(Image::checkHeader("<html>not found</html>"), Image::Verdict::NotAPicture);
    // A declared size over the budget is Refused and not NotAPicture, and so is a side of 32768
    // just below.
    EXPECT_EQ(Image::checkHeader(jpegDeclaring(baseline, 60000, 60000)), Image::Verdict::Refused);
    EXPECT_EQ(Image::checkHeader(pngDeclaring(photo(8, 8)->pngData(), 32768, 1)), Image::Verdict::Refused);
}

// Only a whole picture is one: a file that ends before its format does (a download cut short) is cut
// short to the check, and its decode fails where libjpeg would fill the rest of the picture with grey.
TEST_F(ImageTest, APictureEndingBeforeItsFormatDoesIsCutShortAndDoesNotDecode) {
    // Large enough that half of each is well past its header.
    const std::string jpeg = photo(320, 240)->jpegData(0.8);
    const std::string progressive = progressiveJpeg(320, 240);
    const std::string png = photo(320, 240)->pngData();
    // These asserts make sure a cut at half lands after the header and the first scan, so the
    // verdicts below are about the body and not a damaged header.
    ASSERT_LT(scanStarts(jpeg).at(0), jpeg.size() / 4);
    ASSERT_LT(scanStarts(progressive).at(4), progressive.size() / 2);
    // By the PNG standard, the IEND chunk holds a 4-byte length, a 4-byte name and a 4-byte
    // checksum; its name starts 8 bytes from the end.
    constexpr std::size_t kEndChunk = 12;  // IEND: length, name and checksum, no data
    ASSERT_EQ(png.substr(png.size() - kEndChunk + 4, 4), "IEND");
    struct Case {
        const char* what;
        std::string bytes;
        bool whole;
    };
    const Case cases[] = {
        {"a JPEG", jpeg, true},
        {"a JPEG with bytes after its end", jpeg + "trailing", true},
        {"a JPEG cut at half", jpeg.substr(0, jpeg.size() / 2), false},
        {"a JPEG short of its end marker's last byte", jpeg.substr(0, jpeg.size() - 1), false},
        {"a progressive JPEG cut at half", progressive.substr(0, progressive.size() / 2), false},
        {"a PNG", png, true},
        {"a PNG with bytes after its end", png + "trailing", true},
        {"a PNG cut at half", png.substr(0, png.size() / 2), false},
        {"a PNG without its end chunk", png.substr(0, png.size() - kEndChunk), false},
        {"a PNG short of its end chunk's checksum", png.substr(0, png.size() - 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Bytes after a format's end do not matter, but ending short of that end, even by one
        // byte, is CutShort.
        EXPECT_EQ(Image::checkHeader(c.bytes), c.whole ? Image::Verdict::Fits : Image::Verdict::CutShort);
        const auto image = Image::fromData(c.bytes);
        EXPECT_EQ(image != nullptr, c.whole);
        // Any file that does decode must give its whole width.
        if (image) EXPECT_EQ(image->pixelWidth(), 320);
    }
}

TEST_F(ImageTest, AnAdobeCmykJpegDecodesToItsColours) {
    const auto image = Image::fromData(cmykJpeg(64, 64));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 64);
    // Each quadrant of the sample is one colour; the pixels read sit well inside each quadrant,
    // away from the edges where compression blurs. The hex text is printed on failure.
    EXPECT_TRUE(near(image->pixelColor(10, 10), Color::rgb(255, 0, 0), 0.03)) << image->pixelColor(10, 10).hexText();
    EXPECT_TRUE(near(image->pixelColor(53, 10), Color::rgb(0, 255, 0), 0.03)) << image->pixelColor(53, 10).hexText();
    EXPECT_TRUE(near(image->pixelColor(10, 53), Color::rgb(0, 0, 255), 0.03)) << image->pixelColor(10, 53).hexText();
    EXPECT_TRUE(near(image->pixelColor(53, 53), Color::rgb(127, 127, 127), 0.03))
        << image->pixelColor(53, 53).hexText();
}

TEST_F(ImageTest, ASideLongerThanThePainterDrawsIsRefused) {
    const std::string png = Image::withColor(Color::black(), Size{4, 4})->pngData();
    // A real 32767-wide file, so its decode is tested as well as its header.
    const std::string longest = Image::withColor(Color::black(), Size{32767, 1})->pngData();
    EXPECT_EQ(Image::checkHeader(pngDeclaring(png, 32767, 1)), Image::Verdict::Fits);
    EXPECT_EQ(Image::checkHeader(pngDeclaring(png, 1, 32767)), Image::Verdict::Fits);
    // One past 32767 on either side is not Fits.
    EXPECT_NE(Image::checkHeader(pngDeclaring(png, 32768, 1)), Image::Verdict::Fits);
    EXPECT_NE(Image::checkHeader(pngDeclaring(png, 1, 32768)), Image::Verdict::Fits);
    const auto decoded = Image::fromData(longest);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->pixelWidth(), 32767);
    // The same real data with 32768 written into its header gives no image.
    EXPECT_EQ(Image::fromData(pngDeclaring(longest, 32768, 1)), nullptr);
}

TEST_F(ImageTest, ThePhotoCropIsTheCentredSquareMadeOnce) {
    const auto wide = photo(300, 200);
    std::shared_ptr<Image> square;
    // The crop runs inside the allocation tally, so its cost can be bounded below.
    const auto tally = AllocationCount::during([&] { square = ImagePickerController::centredSquare(*wide); });
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->pixelWidth(), 200);
    EXPECT_EQ(square->pixelHeight(), 200);
    // For 300 × 200 the square starts (300 − 200) / 2 = 50 columns in. Its last pixel is row 199,
    // column 249, which is index 59,949, that is 60,000 − 51.
    EXPECT_EQ(square->pixels()[0], wide->pixels()[50]);
    EXPECT_EQ(square->pixels().back(), wide->pixels()[wide->pixels().size() - 51]);
    // 160,000 bytes of pixels plus 4 KiB allows one output buffer and no intermediate copy. The
    // bound is checked only where counting is available.
    if (AllocationCount::available()) EXPECT_LT(tally.total, 200u * 200 * 4 + 4096);
}

TEST_F(ImageTest, NamedImagesPreferTheDoubleSizeFileAndMissingNamesGiveNull) {
    write("arrow@2x.png", Image::withColor(Color::white(), Size{26, 46})->pngData());
    write("badge.png", Image::withColor(Color::white(), Size{32, 32})->pngData());
    auto arrow = Image::named("arrow");
    ASSERT_NE(arrow, nullptr);
    // The @2x file is preferred. Its 26 × 46 pixels at scale 2 give a size of 13 × 23 points, and
    // the name stays the one asked for.
    EXPECT_EQ(arrow->scale(), 2);
    EXPECT_EQ(arrow->size(), (Size{13, 23}));
    EXPECT_EQ(arrow->name(), "arrow");
    // Asking twice, with or without the extension, returns the same pointer.
    EXPECT_EQ(Image::named("arrow.png"), Image::named("arrow.png"));  // loaded once
    EXPECT_EQ(Image::named("badge")->size(), (Size{32, 32}));
    EXPECT_EQ(Image::named("missing"), nullptr);
    EXPECT_EQ(Image::named(""), nullptr);
    write("broken.png", "not a picture");
    // An existing file that does not decode gives null, the same as a missing name.
    EXPECT_EQ(Image::named("broken"), nullptr);
}

TEST_F(ImageTest, ABundlePictureDecodesWhenItsPixelsAreFirstAskedFor) {
    const auto orange = Image::withColor(Color::fromHex(0xf68e42), Size{6, 4});
    write("tile@2x.png", orange->pngData());
    const auto tile = Image::named("tile");
    ASSERT_NE(tile, nullptr);
    // The width is read from the header, before the pixels are first asked for.
    EXPECT_EQ(tile->pixelWidth(), 6) << "its size comes from its header";
    EXPECT_EQ(tile->size(), (Size{3, 2}));
    // Asking a stretchable copy for its pixels decodes the source as well, and gives the same
    // pixels as the original.
    EXPECT_EQ(tile->stretchable(1, 1)->pixels(), orange->pixels());
    EXPECT_EQ(tile->pixels(), orange->pixels());
    EXPECT_EQ(tile->pixelColor(5, 3).hexText(), orange->pixelColor(5, 3).hexText());

    // A sound header over a damaged body: a picture of that size that shows nothing, never a crash.
    const std::string png = orange->pngData();
    // Only the first 40 bytes are kept: the PNG signature and IHDR survive, but the data does not.
    write("torn.png", png.substr(0, 40));
    const auto torn = Image::named("torn");
    ASSERT_NE(torn, nullptr);
    // The 6 × 4 size from the header gives 24 pixels, all zero.
    EXPECT_EQ(torn->pixels(), std::vector<std::uint32_t>(24, 0));
}

TEST_F(ImageTest, StretchableCopiesKeepThePictureAndTheCaps) {
    auto source = Image::withColor(Color::black(), Size{40, 34});
    // The copy carries the left cap; the source keeps its own cap of 0.
    auto stretched = source->stretchable(20, 0);
    EXPECT_EQ(stretched->leftCapWidth(), 20);
    EXPECT_EQ(source->leftCapWidth(), 0);
    EXPECT_EQ(stretched->pixels(), source->pixels());
}

TEST_F(ImageTest, ALargePictureHalvesDownToItsSmallestCopyAndDrawsTheSmallestThatCovers) {
    // Odd sides: the last column and row are averaged with themselves.
    const int w = 2001, h = 1001;
    // The whole picture is opaque black except for the two pixels set below.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0xff000000u);
    pixels[0] = 0xffff0000u;                                // one red pixel in the first 2 × 2 block
    pixels[static_cast<std::size_t>(w) - 1] = 0x80800000u;  // a half-clear one at the odd edge
    auto image = Image::withPixels(w, h, std::move(pixels), 2);
    // Copies are made only when `makeReducedLevels` is called.
    EXPECT_TRUE(image->reducedLevels().empty());
    image->makeReducedLevels();

    const auto& levels = image->reducedLevels();
    // Odd sides round up when halved, so 2001 × 1001 becomes 1001 × 501 and then 501 × 251, where
    // the halving stops.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].width, 1001);
    EXPECT_EQ(levels[0].height, 501);
    EXPECT_EQ(levels[1].width, 501);
    EXPECT_EQ(levels[1].height, 251);
    // Each channel of the premultiplied pixels is the block's mean, to the nearest.
    EXPECT_EQ((*levels[0].pixels)[0], 0xff400000u);
    // Column 2000 pairs with itself. Alpha is (2·0x80 + 2·0xff) / 4 = 191.5, rounded to 0xc0, and
    // red is 2·0x80 / 4 = 0x40.
    EXPECT_EQ((*levels[0].pixels)[1000], 0xc0400000u);
    // The second copy averages 0x40 with three blacks, giving 16, which is 0x10.
    EXPECT_EQ((*levels[1].pixels)[0], 0xff100000u);

    const struct {
        Size drawn;
        std::size_t level;
    } cases[] = {
        {{2001, 1001}, 0}, {{4000, 2000}, 0}, {{1002, 400}, 0},  // wider than the first copy
        {{1001, 501}, 1},  {{690, 345}, 1},   {{502, 10}, 1},   {{501, 251}, 2}, {{100, 50}, 2}, {{0, 0}, 2},
    };
    // `levelFor` picks the smallest copy at least as large as the drawn size on both sides; 0 is
    // the full picture. For example, 1002 × 400 is too wide for 1001 and so takes level 0.
    for (const auto& c : cases)
        EXPECT_EQ(image->levelFor(c.drawn), c.level) << c.drawn.width << " x " << c.drawn.height;

    // New pixels drop the copies made from the old ones.
    image->setPixels({});
    EXPECT_TRUE(image->reducedLevels().empty());
    // With no copies left, every size draws from the full picture.
    EXPECT_EQ(image->levelFor(Size{1, 1}), 0u);
}

TEST_F(ImageTest, PicturesUpToTheUnreducedSideGetNoCopies) {
    for (const Size side : {Size{1024, 1024}, Size{1, 1024}, Size{300, 200}}) {
        auto image = std::make_shared<Image>(static_cast<int>(side.width), static_cast<int>(side.height));
        image->makeReducedLevels();
        // None of these sizes has a side over 1024, so none gets a copy.
        EXPECT_TRUE(image->reducedLevels().empty()) << side.width << " x " << side.height;
    }
    auto wide = std::make_shared<Image>(1025, 1);
    wide->makeReducedLevels();
    // A 1025 side halves, rounding up, to 513 and then 257, so it gets two copies.
    EXPECT_EQ(wide->reducedLevels().size(), 2u);  // 513 × 1, then 257 × 1
}

}  // namespace
