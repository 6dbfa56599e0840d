#pragma once
// Favourites: the questions the user marked, spread over a tree of knowledge points, each with its
// number of favourites and a button that practises them ("sclx"). The book is the reply of
// get_user_collect, cached whole in `mycollect` and removed when a reply says the book is empty; after
// that the screen shows the empty book (no progress indicator, no retry state on a later failure).

#include <optional>

#include "review/QuestionBookVC.h"
#include "platform/UsingPlatform.h"

class MyCollectVC : public QuestionBookVC {
public:
    static constexpr const char* kScreenName = "MyCollectVC";

    MyCollectVC();

    // The top-level points shown; missing until the first book is shown, an empty list after an empty
    // reply.
    const Value& dataArray() const { return dataArray_; }

    std::optional<double> heightForHeader(TableView&, int section) override { return section == 0 ? 15 : 0.01; }
    std::string typeName() const override { return kScreenName; }

protected:
    bool showsBook() const override { return dataArray_.isArray(); }
    void showStoredBook() override;
    void replied(const Value& data) override;
    std::shared_ptr<View> messageHost() override;

private:
    void setDataWithData(const Value& reply);

    Value dataArray_;
};
