// The personal header hands out its photo button, which may so outlive the header: its action reaches
// the header only while the header lives.

#include <gtest/gtest.h>

#include <memory>

#include "account/PersonalHeaderView.h"
#include "platform/ui/Button.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

namespace {

TEST(PersonalHeaderViewTest, ThePhotoButtonReachesItsHeaderOnlyWhileTheHeaderLives) {
    TestEnvironment environment;
    int photoTaps = 0;
    auto header = PersonalHeaderView::create(320);
    header->onPhoto = [&photoTaps] { ++photoTaps; };
    const std::shared_ptr<Button> photo = header->photoButton();
    photo->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(photoTaps, 1);

    header.reset();
    photo->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(photoTaps, 1);
}

}  // namespace
