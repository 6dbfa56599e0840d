#pragma once
// When home offers the rating prompt, and what offering it records.
//
// Home's first build in an installation opens the side menu, and while that menu is up (hiddenPFBox)
// nothing is offered. The prompt is considered once, at the first appearance of home without that hold:
// when the user base information's open_comment_box is true then, it is offered kDelay seconds later.
// Offering it stores open_comment_box "0" in the baseUserInfo record, whatever the user then chooses. A
// pending offer goes with its screen.

#include <functional>
#include <memory>

#include "platform/foundation/TimerGroup.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class RatingPrompt {
public:
    static constexpr double kDelay = 0.5;
    static constexpr const char* kShowLeftKey = "showLeft";

    RatingPrompt() = default;
    RatingPrompt(const RatingPrompt&) = delete;
    RatingPrompt& operator=(const RatingPrompt&) = delete;

    // Home's first build: true once per installation, when the side menu is to open by itself. It then
    // stores "YES" under showLeft and raises hiddenPFBox.
    static bool beginFirstVisit();

    // An appearance of home, with the shared hold and user base information as they are now. True when
    // this appearance scheduled the offer.
    bool appeared(bool hiddenPFBox, const Value& baseUserInfo);
    bool considered() const { return considered_; }
    // Runs when an offer is due; taken as it is when the offer is scheduled, so set it first.
    std::function<void()> on_offer;

    // Records the offer: the held record (RecordStore), with open_comment_box "0", is stored again, so
    // uid, about_us and share_type stay. Returns the record as stored.
    static Value recordOffer();

private:
    bool considered_ = false;
    TimerGroup timers_;  // the pending offer
};
