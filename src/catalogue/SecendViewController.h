#pragma once
// The user's statistics for one level of the knowledge-point tree: a coloured header with two rings
// ("练题量" and "错题巩固") and two buttons ("练习" starts a practice, "巩固" does nothing), and one row per
// knowledge point with its two rates (" -- " without statistics); a row with points below it opens the
// knowledge-point page. Leaving asks first and goes back to the root. No screen opens it; the screen
// registry does, with the inputs PointStatisticsModel::inputsFrom reads. What it shows comes from that model.

#include <memory>

#include "catalogue/PointStatisticsModel.h"
#include "core/ChildViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

namespace platform {
class CircularProgressView;
class TableView;
}  // namespace platform

class SecendViewController : public ChildViewController, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr const char* kScreenName = "SecendViewController";
    static constexpr double kHeaderHeight = 200;
    static constexpr double kRowHeight = 70;

    static std::shared_ptr<SecendViewController> create(const Value& inputs);
    explicit SecendViewController(PointStatisticsModel::Inputs inputs) : model_(std::move(inputs)) {}

    void viewDidLoad() override;
    std::string typeName() const override { return kScreenName; }

    void exeAction();
    void conAction() {}

    const PointStatisticsModel& model() const { return model_; }
    bool iphone4() const { return iphone4_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<CircularProgressView>& practiceRing() const { return rings_[0]; }
    const std::shared_ptr<CircularProgressView>& wrongRing() const { return rings_[1]; }

    int numberOfRows(TableView&, int) override { return model_.rowCount(); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath&) override { return kRowHeight; }
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;
    void scrollViewDidScroll(ScrollView& scrollView) override;

private:
    std::shared_ptr<View> initheadView();
    void addRing(View& header, std::size_t index, double x, const char* rateKey);

    PointStatisticsModel model_;
    bool iphone4_ = false;
    std::shared_ptr<View> tableHeadBGView_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<CircularProgressView> rings_[2];
};
