#pragma once
// The guide messages' pictures the sample service hands out: each drawn full size as guide/img/NAME and
// as its thumbnail (longest side 240 pixels, never grown, the proportions kept) as guide/thumb/NAME,
// the same drawing scaled. Their pixel sizes are those of the service's guide_pictures table, which
// gives the cards their proportions.

#include <vector>

#include "Artwork.h"

class GuideArtwork {
public:
    static constexpr int kThumbSide = 240;

    static std::vector<Picture> catalogue();
};
