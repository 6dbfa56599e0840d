#pragma once
// Figures that several pictures share: a person, a five-pointed star, a pencil and a circular arrow.
// Each is drawn in the canvas's points around a centre, in one colour.

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/UsingPlatform.h"

class ArtworkCanvas;

class ArtworkFigures {
public:
    // A head over shoulders, `size` points high.
    static void person(ArtworkCanvas& c, Point centre, double size, const Color& color);
    // A star with its top point up; outlined `lineWidth` wide when that is above zero, else filled.
    static void star(ArtworkCanvas& c, Point centre, double radius, const Color& color, double lineWidth = 0);
    // A pencil `length` long lying from the top right to the bottom left, its point at the bottom left.
    static void pencil(ArtworkCanvas& c, Point centre, double length, double width, const Color& color);
    // Most of a circle, turning clockwise, with an arrow head at its end.
    static void circularArrow(ArtworkCanvas& c, Point centre, double radius, double lineWidth, const Color& color);
};
