/*
 * Reads a picture's PNG bytes from disk by kind and name, under the build-time folder or the one
 * given to the constructor. The kind must be one of a fixed list and the name must pass a
 * character check before any path is formed.
 */
#include "SamplePictures.h"

#include <fstream>
#include <iterator>

namespace {

bool isKind(const std::string& kind) {
    return kind == "icon" || kind == "img" || kind == "page" || kind == "guide/img" || kind == "guide/thumb";
}

// Letters, digits, "_" and "-" only: a name never leaves its kind's folder.
bool isName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

SamplePictures::SamplePictures() : folder_(QUILLORA_SAMPLE_PICTURES) {}

std::optional<std::string> SamplePictures::drawing(const std::string& kind, const std::string& name) const {
    if (!isKind(kind) || !isName(name)) return std::nullopt;
    // The path is FOLDER/KIND/NAME.png. A kind such as "guide/img" adds one more folder level.
    std::ifstream file(folder_ + "/" + kind + "/" + name + ".png", std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A read error or an empty file counts the same as a missing file: no drawing.
    if (file.bad() || bytes.empty()) return std::nullopt;
    return bytes;
}
