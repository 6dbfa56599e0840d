/*
 * Specialises the shared question book for wrong questions. The reply or cached record is kept
 * whole in dataDic_; its "wrongs" tree goes to the base table, while its state counts feed a
 * WrongStateHeader. The header is created lazily before each reload. Its three buttons map through
 * kStates to a practice state, or to a "none" message when that state's count is zero.
 */
#include "review/MyWrongQuestVC.h"

#include "core/RecordStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "core/Theme.h"
#include "review/WrongStateHeader.h"
#include "platform/UsingPlatform.h"

namespace {

// Links a header button tag to the practice type it sends, the dataDic_ key holding its count, and
// the message shown when that count is not positive.
struct StateButton {
    int tag;
    const char* state;
    const char* countKey;
    const char* none;
};
constexpr StateButton kStates[] = {
    {WrongStateHeader::kWaitingTag, "2", "wro_t", "暂无待消灭错题"},
    {WrongStateHeader::kGoingTag, "1", "wro_k", "暂无将消灭错题"},
    {WrongStateHeader::kGoneTag, "0", "wro_c", "暂无已消灭错题"},
};

}  // namespace

// The table is not made at load (last Book field false): showPoints makes it with the first stored
// or fetched book.
MyWrongQuestVC::MyWrongQuestVC()
    : QuestionBookVC(Book{BookRowLayout::Book::Wrongs, "我的错题", "get_user_wrongs", "暂无错题", "ctgg", false}) {}

// Only a non-empty dictionary counts as shown, so before any data the indicator and retry state
// are used.
bool MyWrongQuestVC::showsBook() const { return dataDic_.isDictionary() && dataDic_.count() > 0; }

void MyWrongQuestVC::showStoredBook() {
    const Value& stored = RecordStore::shared().held(RecordStore::kMywrong);
    // A stored value that is not a dictionary is ignored and the screen waits for the request.
    if (stored.isDictionary()) setDataWithData(stored);
}

void MyWrongQuestVC::replied(const Value& data) {
    if (!data.isDictionary() || data.count() == 0) {
        // The stored book and what shows stay.
        showMessageWithType(Message::Empty);
        return;
    }
    // The reply is cached before it is shown, so the next launch opens on it.
    RecordStore::shared().set(RecordStore::kMywrong, data);
    setDataWithData(data);
}

void MyWrongQuestVC::setDataWithData(const Value& data) {
    dataDic_ = data;
    // showPoints rebuilds the tree, makes the table if needed and calls tableWillReload before
    // reloading.
    showPoints(data["wrongs"]);
}

void MyWrongQuestVC::tableWillReload() {
    // later is false only on the first pass, when the header is created; every later reload passes
    // true to update.
    const bool later = headerView_ != nullptr;
    if (!headerView_) {
        headerView_ = std::make_shared<WrongStateHeader>(view()->bounds().width());
        // The header's button callback holds the book weakly, so the header does not keep the
        // screen alive.
        std::weak_ptr<MyWrongQuestVC> weak = std::static_pointer_cast<MyWrongQuestVC>(sharedBook());
        headerView_->setOnState([weak](int tag) {
            if (auto book = weak.lock()) book->topExerAction(tag);
        });
    }
    headerView_->update(dataDic_, later);
    tableView()->setTableHeaderView(headerView_);
}

void MyWrongQuestVC::topExerAction(int tag) {
    for (const StateButton& button : kStates) {
        if (button.tag != tag) continue;
        // E.g. kGoingTag with wro_k at 3 starts type "1"; with wro_k at 0 it shows "暂无将消灭错题". A
        // tag outside kStates does nothing.
        if (dataDic_[button.countKey].intValue() <= 0) {
            showErrorMessageWithString(button.none);
            return;
        }
        startPractice(Value::dictionary({{"type", button.state}, {"exercises_type", "ctgg"}}));
        return;
    }
}

// Only the first section gets the 40-high "错题分布" title; other sections get a near-zero header.
std::optional<double> MyWrongQuestVC::heightForHeader(TableView&, int section) { return section == 0 ? 40 : 0.01; }

std::shared_ptr<View> MyWrongQuestVC::viewForHeader(TableView&, int section) {
    if (section != 0) return nullptr;
    auto header = std::make_shared<View>(Rect(0, 0, view()->bounds().width(), 40));
    header->setBackgroundColor(Color::clear());
    auto title = std::make_shared<Label>(Rect(15, 15, 100, 20));
    title->setText("错题分布");
    title->setFont(Font::system(13));
    title->setTextColor(Theme::colour(Theme::fontcolor_3));
    title->setBackgroundColor(Color::clear());
    header->addSubview(title);
    return header;
}
