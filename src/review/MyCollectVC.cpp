/*
 * Feeds the shared question-book screen with favourites. A stored reply is shown first when there
 * is one. Each non-empty list reply is wrapped as {status, data}, cached and shown. An empty or
 * non-list reply drops the cache and shows an empty book.
 */
#include "review/MyCollectVC.h"

#include "core/RecordStore.h"
#include "platform/ui/TableView.h"
#include "platform/UsingPlatform.h"

MyCollectVC::MyCollectVC()
    : QuestionBookVC(Book{BookRowLayout::Book::Favourites, "我的收藏", "get_user_collect", "暂无收藏", "sclx", true}) {}

void MyCollectVC::showStoredBook() {
    const Value& stored = RecordStore::shared().held(RecordStore::kMycollect);
    // Only a stored dictionary is shown; setDataWithData reads its `data` entry.
    if (stored.isDictionary()) setDataWithData(stored);
}

void MyCollectVC::replied(const Value& data) {
    if (!data.isArray() || data.count() == 0) {
        showMessageWithType(Message::Empty);
        RecordStore::shared().remove(RecordStore::kMycollect);
        // An empty array rather than a missing value, so showsBook is true from then on.
        dataArray_ = Value::array();
        showPoints(dataArray_);
        return;
    }
    const Value reply = Value::dictionary({{"status", true}, {"data", data}});
    RecordStore::shared().set(RecordStore::kMycollect, reply);
    setDataWithData(reply);
}

void MyCollectVC::setDataWithData(const Value& reply) {
    dataArray_ = reply["data"];
    showPoints(dataArray_);
}

std::shared_ptr<View> MyCollectVC::messageHost() { return tableView(); }
