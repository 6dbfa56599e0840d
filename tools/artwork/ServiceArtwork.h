#pragma once
// The pictures the sample service hands out (tools/sample-service/pictures), named KIND/NAME as the
// service serves them at /img/KIND/NAME.png: theme icons, content pictures and the intro pages. They are
// drawn at twice their size in points, because the app shows a downloaded picture at one pixel a point
// and fits it into its frame.

#include <vector>

#include "Artwork.h"

class ServiceArtwork {
public:
    static std::vector<Picture> catalogue();
};
