#pragma once
// The knowledge-point page: on a coloured header the point's name, its exam frequency as stars, the
// user's progress and the two starts ("开始练习", "错题巩固"); below, the sub-points, each opening a page
// of its own with its own statistics. The figures come from DetailPageModel.

#include <memory>
#include <optional>

#include "catalogue/DetailPageModel.h"
#include "catalogue/ExerDelegate.h"
#include "core/ChildTwoViewController.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class TableView;
}  // namespace platform

class DetailViewController : public ChildTwoViewController,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             public ExerDelegate {
public:
    static constexpr int kPractiseTag = 1;
    static constexpr int kConsolidateTag = 2;

    explicit DetailViewController(DetailPageModel::Inputs inputs);

    const DetailPageModel& model() const { return model_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    std::string typeName() const override { return "DetailViewController"; }

    // The header buttons: tag 1 practises the point, tag 2 drills its wrong questions.
    void exeAction(const std::shared_ptr<Button>& button);
    // A row's practise button: practises that sub-point.
    void exerAction(const std::shared_ptr<Button>& button) override;

    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;
    void scrollViewDidScroll(ScrollView& scrollView) override;

private:
    std::shared_ptr<View> initheadView();
    std::shared_ptr<Button> startButton(double top, int tag, const char* icon, const char* title,
                                        const std::vector<std::string>& detail, double labelX);
    void starExeWithType(const std::string& type, const Value& pointId);

    DetailPageModel model_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<View> backdrop_;
    std::optional<IndexPath> selectIndex_;
};
