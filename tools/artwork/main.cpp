// Writes every picture of the catalogue as NAME@2x.png into the folder given (resources/images).
#include <cstdio>
#include <filesystem>
#include <string>

#include "Artwork.h"
#include "ArtworkCanvas.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int failures = 0;
    for (const Picture& picture : Artwork::catalogue()) {
        ArtworkCanvas canvas(picture.size.width, picture.size.height, 2);
        picture.draw(canvas);
        const std::string path = (folder / (picture.name + "@2x.png")).string();
        if (!canvas.save(path)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
