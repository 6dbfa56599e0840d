// Writes every picture of the bundle's catalogue as NAME@2x.png into the first folder given
// (resources/images) and every picture the sample service hands out as KIND/NAME.png into the second
// (tools/sample-service/pictures), the guide pictures among them.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Artwork.h"
#include "ArtworkCanvas.h"
#include "GuideArtwork.h"
#include "ServiceArtwork.h"

namespace {

// Draws each picture at twice its size into `folder`/NAME`suffix`.png; the number of failures.
int write(const std::vector<Picture>& pictures, const std::filesystem::path& folder, const std::string& suffix) {
    int failures = 0;
    for (const Picture& picture : pictures) {
        const std::filesystem::path path = folder / (picture.name + suffix + ".png");
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        ArtworkCanvas canvas(picture.size.width, picture.size.height, 2);
        picture.draw(canvas);
        if (!canvas.save(path.string())) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BUNDLE_FOLDER SERVICE_FOLDER\n", argv[0]);
        return 2;
    }
    const int failures = write(Artwork::catalogue(), argv[1], "@2x") + write(ServiceArtwork::catalogue(), argv[2], "") +
                         write(GuideArtwork::catalogue(), argv[2], "");
    return failures == 0 ? 0 : 1;
}
