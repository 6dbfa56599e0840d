#pragma once
// The pictures the service has drawings of: pictures/KIND/NAME.png in the service's source folder, made by
// tools/artwork and read as they are, so every request gets the same bytes. Only the kinds and names of
// the picture routes are looked up; anything else has no drawing.

#include <optional>
#include <string>
#include <utility>

class SamplePictures {
public:
    // The drawings of the tree the service was built from.
    SamplePictures();
    explicit SamplePictures(std::string folder) : folder_(std::move(folder)) {}

    // The PNG of the picture of `kind` ("icon", "img" or "page") named `name`; nothing without a drawing.
    std::optional<std::string> drawing(const std::string& kind, const std::string& name) const;

private:
    std::string folder_;
};
