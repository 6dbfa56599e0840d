#pragma once
// The wrong-question book: the user's wrong questions in their three elimination states ("待消灭",
// "将消灭", "已消灭"), with counts and a share bar in the header, spread over a tree of knowledge
// points with a bar per point. The header's buttons practise a whole state, a row's button its point's
// wrong questions ("ctgg"). The book is the data of get_user_wrongs, cached in `mywrong`.

#include <memory>
#include <optional>

#include "review/QuestionBookVC.h"
#include "platform/UsingPlatform.h"

class WrongStateHeader;

class MyWrongQuestVC : public QuestionBookVC {
public:
    static constexpr const char* kScreenName = "MyWrongQuestVC";

    MyWrongQuestVC();

    // The book shown; empty until the first one is.
    const Value& dataDic() const { return dataDic_; }
    const std::shared_ptr<WrongStateHeader>& headerView() const { return headerView_; }

    // A header button: practise the wrong questions of its state, or say there are none.
    void topExerAction(int tag);

    std::optional<double> heightForHeader(TableView&, int section) override;
    std::shared_ptr<View> viewForHeader(TableView& table, int section) override;
    std::string typeName() const override { return kScreenName; }

protected:
    bool showsBook() const override;
    void showStoredBook() override;
    void replied(const Value& data) override;
    std::shared_ptr<View> messageHost() override { return view(); }
    void tableWillReload() override;

private:
    void setDataWithData(const Value& data);

    Value dataDic_;
    std::shared_ptr<WrongStateHeader> headerView_;
};
