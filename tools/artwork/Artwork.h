#pragma once
// The catalogue of the app's bundle pictures: each name with its size in points and how it is drawn.
// Our own simple artwork: flat shapes in the app's colours, letters in the app's font.

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/UsingPlatform.h"

class ArtworkCanvas;

struct Picture {
    std::string name;
    Size size;
    std::function<void(ArtworkCanvas&)> draw;
};

class Artwork {
public:
    static std::vector<Picture> catalogue();
};
