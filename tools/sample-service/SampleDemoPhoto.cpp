/*
 * Paints the demo portrait into an RGB pixel buffer by supersampling a figure drawn on the unit
 * square, encodes it as a PNG with SamplePng, and stores it in the object store once. colourAt
 * picks each sample's colour by layering ellipses, and draw averages sixteen samples per pixel.
 */
#include "SampleDemoPhoto.h"

#include <array>
#include <cmath>

#include "SampleObjectStore.h"
#include "SamplePng.h"

namespace {

struct Rgb {
    double r, g, b;
};

constexpr Rgb kBackground{0.93, 0.95, 0.94};
constexpr Rgb kBackdrop{0.47, 0.72, 0.66};
constexpr Rgb kShirt{0.08, 0.42, 0.37};
constexpr Rgb kSkin{0.98, 0.84, 0.72};
constexpr Rgb kHair{0.23, 0.17, 0.14};
// Four per side gives 16 samples per pixel, spaced a quarter pixel apart and offset by an eighth.
constexpr int kSamples = 4;  // per side of a pixel, for smooth edges

bool inEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// The colour at a point of the unit square, the figure's parts painted back to front.
Rgb colourAt(double x, double y) {
    // Outside the round backdrop everything is background. Inside it, each later part that covers
    // the point replaces the colour, so the fringe paints over the face, and the face over the
    // hair.
    if (!inEllipse(x, y, 0.5, 0.5, 0.5, 0.5)) return kBackground;
    Rgb colour = kBackdrop;
    if (y > 0.72 && inEllipse(x, y, 0.5, 1.05, 0.36, 0.33)) colour = kShirt;
    if (inEllipse(x, y, 0.5, 0.66, 0.07, 0.1)) colour = kSkin;              // the neck
    if (inEllipse(x, y, 0.5, 0.42, 0.2, 0.22)) colour = kHair;              // the hair behind
    if (inEllipse(x, y, 0.5, 0.46, 0.17, 0.19)) colour = kSkin;             // the face
    if (y < 0.4 && inEllipse(x, y, 0.5, 0.38, 0.19, 0.14)) colour = kHair;  // the fringe
    return colour;
}

}  // namespace

void SampleDemoPhoto::seed(SampleObjectStore& objects) {
    // A photo already under the key is kept, so seeding again writes nothing.
    if (objects.find(kBucket, kKey)) return;
    objects.put(kBucket, kKey, "image/png", draw());
}

std::string SampleDemoPhoto::draw() {
    std::string pixels;
    pixels.reserve(static_cast<std::size_t>(kSize) * kSize * 3);
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            std::array<double, 3> sum{};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgb c = colourAt((px + (sx + 0.5) / kSamples) / kSize, (py + (sy + 0.5) / kSamples) / kSize);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                }
            }
            for (double channel : sum)
                pixels.push_back(static_cast<char>(std::lround(channel / (kSamples * kSamples) * 255)));
        }
    }
    return SamplePng::encode(kSize, kSize, pixels);
}
