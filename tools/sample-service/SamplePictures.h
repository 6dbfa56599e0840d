#pragma once
// The pictures the service has drawings of: pictures/KIND/NAME.png in the service's source folder, made by
// tools/artwork and read as they are, so every request gets the same bytes: the content's pictures (kinds
// "icon", "img", "page") and the guide messages' pictures full size and as thumbnails ("guide/img",
// "guide/thumb"). Only those kinds and plain names are looked up; anything else has no drawing.

#include <optional>
#include <string>
#include <utility>

class SamplePictures {
public:
    // The drawings of the tree the service was built from.
    SamplePictures();
    explicit SamplePictures(std::string folder) : folder_(std::move(folder)) {}

    // The PNG of the picture of `kind` named `name`; nothing without a drawing.
    std::optional<std::string> drawing(const std::string& kind, const std::string& name) const;

private:
    std::string folder_;
};
