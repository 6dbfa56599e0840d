#pragma once
// The phone's photo library on a desktop: while it lives, an image picker opens the desktop's file
// chooser for pictures, modal over the window (a desktop has no camera: a camera picker, where a setting
// says there is one, opens it too). A chosen PNG or JPEG file is the picked picture; a
// file that is not one (or too large to be a photo) gets a message saying so and leaves the chooser open;
// backing out (the cancel button, Escape, closing it) cancels the picker. The answer reaches the app on
// a turn of its run loop, as any other event does.

#include <cstddef>
#include <memory>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace platform {

class Image;
class ImagePickerController;

class PhotoLibraryChooser {
public:
    // A photo file larger than this is not read.
    static constexpr std::size_t kLargestFile = 32u << 20;

    // Chooser dialogs are transient for `toplevel`.
    explicit PhotoLibraryChooser(GtkWidget* toplevel);
    ~PhotoLibraryChooser();
    PhotoLibraryChooser(const PhotoLibraryChooser&) = delete;
    PhotoLibraryChooser& operator=(const PhotoLibraryChooser&) = delete;

    // The picture in the file at `path`, or null when it is not a PNG or JPEG picture of a usable size.
    static std::shared_ptr<Image> pictureAt(const std::string& path);

private:
    struct Open;

    void open(const std::shared_ptr<ImagePickerController>& picker);

    GtkWidget* toplevel_;
};

}  // namespace platform
