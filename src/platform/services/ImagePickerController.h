#pragma once
// The system's photo picker (library or camera) as a stand-in: a navigation controller the app presents
// modally. The system's own picker screens are not drawn here; the person's answer comes in through
// choose() or cancel(): from the chooser installed for the process (the window's file chooser, which
// stands in for the camera too), handed each picker once it is on screen, or from the screen driver's
// pick command when none is installed. Which sources the device has is scripted (a photo library and no camera by
// default). With editing allowed the picked picture is also given cropped to its centred square.

#include <functional>
#include <memory>

#include "platform/services/ImagePickerControllerDelegate.h"
#include "platform/ui/NavigationController.h"

namespace platform {

class ImagePickerController : public NavigationController {
public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };
    enum class CameraDevice { Rear, Front };
    enum class CaptureMode { Photo, Video };

    static std::shared_ptr<ImagePickerController> create(SourceType sourceType = SourceType::PhotoLibrary);

    // What answers a shown picker, through choose() or cancel(), now or later.
    using Chooser = std::function<void(const std::shared_ptr<ImagePickerController>& picker)>;
    static void setChooser(Chooser chooser);

    static bool isSourceTypeAvailable(SourceType sourceType);
    // Script: whether the device offers this source.
    static void setSourceTypeAvailable(SourceType sourceType, bool available);

    SourceType sourceType() const { return sourceType_; }
    void setSourceType(SourceType sourceType) { sourceType_ = sourceType; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    CameraDevice cameraDevice() const { return cameraDevice_; }
    void setCameraDevice(CameraDevice device) { cameraDevice_ = device; }
    CaptureMode cameraCaptureMode() const { return captureMode_; }
    void setCameraCaptureMode(CaptureMode mode) { captureMode_ = mode; }

    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The person chose `image` (and confirmed the crop when editing is allowed), or backed out. The
    // delegate hears it; the screen that presented the picker dismisses it.
    void choose(const std::shared_ptr<Image>& image);
    void cancel();

    std::string typeName() const override { return "ImagePickerController"; }
    void viewDidAppear(bool animated) override;

    // The centred square of a picture, as the picker's crop gives it.
    static std::shared_ptr<Image> centredSquare(const Image& image);

private:
    SourceType sourceType_ = SourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    CameraDevice cameraDevice_ = CameraDevice::Rear;
    CaptureMode captureMode_ = CaptureMode::Photo;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
    bool chooserAsked_ = false;
};

}  // namespace platform
