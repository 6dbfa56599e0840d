/*
 * Presents an image picker as a navigation controller holding one empty screen, with the result
 * supplied by a process-wide chooser. When the picker first appears it passes itself to the
 * installed chooser, which then calls choose or cancel. choose reports the image to the weakly
 * held delegate and adds a centre-cropped square when editing is allowed. The available source
 * types are kept in a process-wide set that starts with the photo library and the saved photos
 * album.
 */
#include "platform/services/ImagePickerController.h"

#include <algorithm>
#include <set>

#include "platform/foundation/ProcessObjects.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {

struct AvailableSources {
    std::set<ImagePickerController::SourceType> sources = {ImagePickerController::SourceType::PhotoLibrary,
                                                           ImagePickerController::SourceType::SavedPhotosAlbum};
};

std::set<ImagePickerController::SourceType>& availableSources() {
    return ProcessObjects::get<AvailableSources>().sources;
}

struct InstalledChooser {
    ImagePickerController::Chooser chooser;
};

}  // namespace

std::shared_ptr<ImagePickerController> ImagePickerController::create(SourceType sourceType) {
    auto picker = std::make_shared<ImagePickerController>();
    picker->sourceType_ = sourceType;
    auto album = std::make_shared<ViewController>();
    picker->setViewControllers({album});
    return picker;
}

bool ImagePickerController::isSourceTypeAvailable(SourceType sourceType) {
    return availableSources().count(sourceType) > 0;
}

void ImagePickerController::setSourceTypeAvailable(SourceType sourceType, bool available) {
    if (available) availableSources().insert(sourceType);
    else availableSources().erase(sourceType);
}

void ImagePickerController::setChooser(Chooser chooser) {
    ProcessObjects::get<InstalledChooser>().chooser = std::move(chooser);
}

void ImagePickerController::viewDidAppear(bool animated) {
    NavigationController::viewDidAppear(animated);
    const Chooser chooser = ProcessObjects::get<InstalledChooser>().chooser;
    // The chooser is copied before the call and asked only once per picker, so appearing again
    // does not repeat the request; without an installed chooser nothing happens and the flag stays
    // unset.
    if (chooserAsked_ || !chooser) return;
    chooserAsked_ = true;
    chooser(self<ImagePickerController>());
}

void ImagePickerController::choose(const std::shared_ptr<Image>& image) {
    auto delegate = delegate_.lock();
    // Nothing is reported when the delegate is gone or the image is null.
    if (!delegate || !image) return;
    ImagePickerControllerDelegate::MediaInfo info;
    info.originalImage = image;
    if (allowsEditing_) info.editedImage = centredSquare(*image);
    delegate->didFinishPickingMedia(*this, info);
}

void ImagePickerController::cancel() {
    if (auto delegate = delegate_.lock()) delegate->didCancel(*this);
}

std::shared_ptr<Image> ImagePickerController::centredSquare(const Image& image) {
    // The square's side is the shorter dimension, centred along the longer one: a 300×200 image
    // gives side 200, left 50 and top 0, and an odd margin is rounded down.
    const int side = std::min(image.pixelWidth(), image.pixelHeight());
    const int left = (image.pixelWidth() - side) / 2;
    const int top = (image.pixelHeight() - side) / 2;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    const auto& source = image.pixels();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[static_cast<std::size_t>(y) * side + x] =
                source[static_cast<std::size_t>(y + top) * image.pixelWidth() + x + left];
    // The square's pixels are made once and handed over, not copied onto a blank picture.
    auto square = Image::withPixels(side, side, std::move(pixels), image.scale());
    // The square keeps its source's name, and its scale is passed in above.
    square->setName(image.name());
    return square;
}

}  // namespace platform
