// When home offers the rating prompt, on the manual clock, and what offering it stores.

#include <fstream>

#include "core/RecordStore.h"
#include "home/RatingPrompt.h"
#include "tests/home/ShellScreenTest.h"

namespace {

// Fixture on ShellScreenTest, so `advance` moves the main run loop's manual clock and `utils` is
// this process's shared AppUtils.
class RatingPromptTest : public ShellScreenTest {
protected:
    // Builds a user base record with uid "17" and open_comment_box as text: "1" lets the prompt
    // offer, and "0" is what recordOffer writes back.
    static Value baseUserInfo(const char* openCommentBox) {
        return Value::dictionary({{"uid", "17"}, {"open_comment_box", openCommentBox}});
    }
};

TEST_F(RatingPromptTest, AnAppearanceConsidersThePromptOnceWhenNothingHoldsItBack) {
    // `hold` is the first argument to appeared. `consideredBefore` makes an earlier appearance
    // happen first. `offered` is both the expected return and whether on_offer fires after the
    // delay. `considered` is the expected considered() afterwards.
    struct Case {
        const char* what;
        bool hold;
        bool consideredBefore;
        Value base;
        bool offered;
        bool considered;
    };
    // Only a hold leaves the prompt unconsidered. A "0" flag, a missing record or an earlier
    // appearance each mark it considered without an offer.
    const Case cases[] = {
        {"the first visit's menu is up", true, false, baseUserInfo("1"), false, false},
        {"offered", false, false, baseUserInfo("1"), true, true},
        {"the service says no", false, false, baseUserInfo("0"), false, true},
        {"no user base information", false, false, Value(), false, true},
        {"already considered", false, true, baseUserInfo("1"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RatingPrompt prompt;
        int offers = 0;
        prompt.on_offer = [&offers] { ++offers; };
        // This earlier appearance has nothing held and no record, so it marks the prompt
        // considered without offering. The "1" appearance that follows then offers nothing.
        if (c.consideredBefore) prompt.appeared(false, Value());
        EXPECT_EQ(prompt.appeared(c.hold, c.base), c.offered);
        EXPECT_EQ(prompt.considered(), c.considered);
        // Stopping 0.01 short of kDelay and then passing it by 0.01 brackets the delay: no
        // callback before it, and exactly one after it when offered.
        advance(RatingPrompt::kDelay - 0.01);
        EXPECT_EQ(offers, 0);
        advance(0.02);
        EXPECT_EQ(offers, c.offered ? 1 : 0);
    }
}

TEST_F(RatingPromptTest, FirstVisitShowsTheMenuWithoutPromptALaterAppearanceOffersItOnce) {
    // The record is set both in the stored configuration and in memory, so recordOffer can start
    // from either.
    AppUtils::setConfigure(RecordStore::kBaseUserInfo, baseUserInfo("1"));
    utils.setBaseUserInfo(baseUserInfo("1"));
    RatingPrompt prompt;
    int offers = 0;
    prompt.on_offer = [&offers] {
        ++offers;
        // The callback records the offer as home does, so the checks after the delay see the
        // stored flag turned to "0".
        RatingPrompt::recordOffer();
    };

    // The first visit hides the PF box and stores "YES" under kShowLeftKey. A second call returns
    // false once that key exists.
    ASSERT_TRUE(RatingPrompt::beginFirstVisit()) << "the side menu opens";
    EXPECT_TRUE(utils.hiddenPFBox());
    EXPECT_EQ(UserDefaults::standard().objectForKey(RatingPrompt::kShowLeftKey), Value("YES"));
    // While the box is hidden the appearance is held back: it returns false and leaves the prompt
    // unconsidered, so the appearance after the menu closes can still offer.
    EXPECT_FALSE(prompt.appeared(utils.hiddenPFBox(), utils.baseUserInfo()));
    advance(1);
    EXPECT_EQ(offers, 0);

    utils.setHiddenPFBox(false);  // the menu closed
    EXPECT_TRUE(prompt.appeared(utils.hiddenPFBox(), utils.baseUserInfo()));
    advance(0.49);
    EXPECT_EQ(offers, 0);
    advance(0.02);
    EXPECT_EQ(offers, 1);
    // recordOffer changes only open_comment_box, to text "0", in both the file and memory; the uid
    // stays "17".
    EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kBaseUserInfo)["open_comment_box"], Value("0"));
    EXPECT_EQ(utils.baseUserInfo()["open_comment_box"], Value("0"));
    EXPECT_EQ(utils.baseUserInfo()["uid"], Value("17"));

    // A fresh "1" record does not matter: this prompt was already considered, so it offers nothing
    // more.
    EXPECT_FALSE(prompt.appeared(false, baseUserInfo("1")));
    advance(1);
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(RatingPrompt::beginFirstVisit()) << "the menu opens by itself once per installation";
}

TEST_F(RatingPromptTest, AnUnreadableFileStartsTheOfferFromTheRecordInMemory) {
    utils.setBaseUserInfo(Value::dictionary({{"uid", "17"}, {"open_comment_box", "1"}, {"share_type", "app"}}));
    {
        // The file is truncated mid-plist so it cannot be read. recordOffer then starts from the
        // in-memory record, keeps its share_type, and writes the result to both places.
        std::ofstream damaged(AppUtils::getConfigureFileName(RecordStore::kBaseUserInfo), std::ios::trunc);
        damaged << "<?xml version=\"1.0\"?><plist><dict><key>uid";
    }
    const Value recorded = RatingPrompt::recordOffer();

    const Value expected = Value::dictionary({{"uid", "17"}, {"open_comment_box", "0"}, {"share_type", "app"}});
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(utils.baseUserInfo(), expected);
    EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kBaseUserInfo), expected);
}

TEST_F(RatingPromptTest, TheStoredRecordIsTheStartWhenItCanBeRead) {
    // The stored flag is the number 1, not text. The stored record is still the starting point,
    // and memory ends with the text "0" and uid "18".
    AppUtils::setConfigure(RecordStore::kBaseUserInfo, Value::dictionary({{"uid", "18"}, {"open_comment_box", 1}}));
    RatingPrompt::recordOffer();
    EXPECT_EQ(utils.baseUserInfo(), Value::dictionary({{"uid", "18"}, {"open_comment_box", "0"}}));
}

// The prompt is destroyed before the delay ends, and its pending callback never runs.
TEST_F(RatingPromptTest, APendingOfferGoesWithItsScreen) {
    int offers = 0;
    {
        RatingPrompt prompt;
        prompt.on_offer = [&offers] { ++offers; };
        ASSERT_TRUE(prompt.appeared(false, baseUserInfo("1")));
    }
    advance(1);
    EXPECT_EQ(offers, 0);
}

}  // namespace
