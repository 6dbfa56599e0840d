#pragma once
// What an image picker tells the screen that opened it. The screen dismisses the picker itself.

#include <memory>

namespace platform {

class Image;
class ImagePickerController;

class ImagePickerControllerDelegate {
public:
    struct MediaInfo {
        std::shared_ptr<Image> originalImage;
        // The cropped picture when the picker allowed editing, else null.
        std::shared_ptr<Image> editedImage;
    };

    virtual ~ImagePickerControllerDelegate() = default;
    virtual void didFinishPickingMedia(ImagePickerController& picker, const MediaInfo& info) = 0;
    virtual void didCancel(ImagePickerController& picker) = 0;
};

}  // namespace platform
