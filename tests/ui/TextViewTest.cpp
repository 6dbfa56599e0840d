#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextView.h"
#include "tests/ui/ViewTestFixture.h"

namespace {

class TextViewTest : public ViewTestFixture {};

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
    auto view = std::make_shared<TextView>(Rect(0, 0, 320, 200));
    auto delegate = std::make_shared<NoteDelegate>();
    view->setDelegate(delegate);
    int announced = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(TextView::textDidChangeNotification,
                                                                 [&](const Notification&) { ++announced; });
    EXPECT_FALSE(view->typeText("a#"));
    view->pressReturn();
    EXPECT_EQ(view->text(), "a\n");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"begin", "change:a", "change:a\n"}));
    EXPECT_EQ(announced, 2);

    view->setText("in code");  // tells nobody
    EXPECT_EQ(announced, 2);
    view->setEditable(false);  // gives the keyboard up
    EXPECT_EQ(delegate->log.back(), "end");
    EXPECT_FALSE(view->typeText("x"));
}

struct SearchRecorder : SearchBarDelegate {
    std::vector<std::string> log;
    void searchBarTextDidChange(SearchBar&, const std::string& text) override { log.push_back("change:" + text); }
    void searchBarSearchButtonClicked(SearchBar& bar) override { log.push_back("search:" + bar.text()); }
    void searchBarCancelButtonClicked(SearchBar&) override { log.push_back("cancel"); }
};

TEST_F(TextViewTest, SearchBarReportsTypingSearchAndCancel) {
    auto bar = std::make_shared<SearchBar>();
    bar->setPlaceholder("搜索城市");
    EXPECT_EQ(bar->displayText(), "搜索城市");
    auto recorder = std::make_shared<SearchRecorder>();
    bar->setDelegate(recorder);
    bar->typeText("北京");
    bar->deleteBackward();
    bar->pressReturn();
    EXPECT_FALSE(bar->simulateCancel());  // no cancel button shown
    bar->setShowsCancelButton(true);
    EXPECT_TRUE(bar->simulateCancel());
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"change:北", "change:北京", "change:北", "search:北", "cancel"}));
}

}  // namespace
