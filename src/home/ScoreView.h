#pragma once
// The rate-the-app prompt shown in the shared popup: the server's text and three buttons (rate now,
// feedback, later). Giving it its texts records the offer (RatingPrompt::recordOffer).

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class ScoreView : public View {
public:
    ScoreView();

    // `content`: the common information's placeholder_text ({pfk_bt, pfk_mshp, pfk_qtyj, pfk_yhzs}).
    void setShowContent(const Value& content);

    void pfAction();
    void tcAction();
    void cancelAction();

    const std::shared_ptr<View>& box() const { return box_; }
    std::string typeName() const override { return "ScoreView"; }

private:
    std::shared_ptr<Button> choice(Rect frame, const Value& title, bool filled);

    std::shared_ptr<View> box_;
};
