#pragma once
// The personal centre's table header: the round photo button, the nickname pill, the level line over
// the experience bar and the strip of three counters. Built once; update() fills it from a user record.
// The photo and the pill report taps through the blocks the screen gives.

#include <functional>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

class PersonalHeaderView : public View {
public:
    static constexpr double kPhotoSize = 54;
    static constexpr double kPhotoTop = 25;
    static constexpr double kStripHeight = 60;

    // Built with its parts (they need the header to be shared first).
    static std::shared_ptr<PersonalHeaderView> create(double width);
    explicit PersonalHeaderView(double width);

    std::function<void()> onPhoto;
    std::function<void()> onNickname;

    void update(const Value& record);

    const std::shared_ptr<Button>& photoButton() const { return photo_; }
    const std::shared_ptr<Label>& nicknameLabel() const { return nickname_; }
    const std::shared_ptr<View>& experienceTrack() const { return track_; }
    const std::shared_ptr<View>& experienceFill() const { return fill_; }

    std::string typeName() const override { return "PersonalHeaderView"; }

private:
    void build();

    double width_;
    std::shared_ptr<Button> photo_;
    std::shared_ptr<ImageView> pill_;
    std::shared_ptr<ImageView> pillIcon_;
    std::shared_ptr<Label> nickname_;
    std::shared_ptr<View> track_;
    std::shared_ptr<View> fill_;
    std::shared_ptr<Label> level_;
    std::shared_ptr<ImageView> strip_;
    std::shared_ptr<Label> counters_[3];
};
