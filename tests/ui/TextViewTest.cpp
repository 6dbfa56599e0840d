#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextView.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class TextViewTest : public TouchTestFixture {};

struct NoteDelegate : TextViewDelegate {
    std::vector<std::string> log;
    bool textViewShouldChangeText(TextView&, TextRange, const std::string& replacement) override {
        return replacement != "#";
    }
    void textViewDidChange(TextView& v) override { log.push_back("change:" + v.text()); }
    void textViewDidBeginEditing(TextView&) override { log.push_back("begin"); }
    void textViewDidEndEditing(TextView&) override { log.push_back("end"); }
};

TEST_F(TextViewTest, TypedChangesGoThroughTheDelegateAndAreAnnounced) {
    auto view = std::make_shared<TextView>(Rect(0, 100, 320, 200));
    window->addSubview(view);
    auto delegate = std::make_shared<NoteDelegate>();
    view->setDelegate(delegate);
    int announced = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(TextView::textDidChangeNotification,
                                                                 [&](const Notification&) { ++announced; });
    ASSERT_TRUE(driver.tapView(view));
    EXPECT_FALSE(driver.typeText("a#"));
    EXPECT_TRUE(driver.pressReturn());
    EXPECT_EQ(view->text(), "a\n");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"begin", "change:a", "change:a\n"}));
    EXPECT_EQ(announced, 2);

    view->setText("in code");  // tells nobody
    EXPECT_EQ(announced, 2);
    view->setEditable(false);  // gives the keyboard up
    EXPECT_EQ(delegate->log.back(), "end");
    EXPECT_FALSE(driver.typeText("x"));
    EXPECT_FALSE(driver.tapView(view)) << "a view that cannot be edited takes no taps";
}

struct SearchRecorder : SearchBarDelegate {
    std::vector<std::string> log;
    void searchBarTextDidChange(SearchBar&, const std::string& text) override { log.push_back("change:" + text); }
    void searchBarSearchButtonClicked(SearchBar& bar) override { log.push_back("search:" + bar.text()); }
    void searchBarCancelButtonClicked(SearchBar&) override { log.push_back("cancel"); }
};

TEST_F(TextViewTest, SearchBarReportsTypingSearchAndCancel) {
    auto bar = std::make_shared<SearchBar>(Rect(0, 100, 320, 44));
    window->addSubview(bar);
    bar->setPlaceholder("搜索城市");
    EXPECT_EQ(bar->displayText(), "搜索城市");
    auto recorder = std::make_shared<SearchRecorder>();
    bar->setDelegate(recorder);
    ASSERT_TRUE(driver.tap("搜索城市"));
    EXPECT_TRUE(bar->isFirstResponder());
    driver.typeText("北京");
    driver.deleteBackward();
    driver.pressReturn();
    EXPECT_EQ(bar->cancelButtonRect(), Rect()) << "no cancel button shown";
    ASSERT_TRUE(driver.tapAt(Point{316, 122}));
    bar->setShowsCancelButton(true);
    EXPECT_EQ(bar->fieldRect(), Rect(8, 8, 260, 28));
    EXPECT_EQ(bar->cancelButtonRect(), Rect(268, 0, 52, 44));
    ASSERT_TRUE(driver.tapAt(Point{294, 122}));
    EXPECT_EQ(recorder->log,
              (std::vector<std::string>{"change:北", "change:北京", "change:北", "search:北", "cancel"}));
}

}  // namespace
