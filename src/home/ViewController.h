#pragma once
// Home, the root of the first tab: the subject as title, the banner header, the row of advertised
// projects, the chapters of the subject with the user's figures, and the three books with their counts.
// What it shows and when it reloads what is HomeModel's; the screen sends the loads the model names,
// hands their replies back and redraws what the model says. Its first build opens the side menu on the
// very first visit, shows the upgrade notice and registers the push tag and alias; later appearances may
// offer the rating prompt once.

#include <memory>
#include <optional>
#include <vector>

#include "core/ReLoadDelegate.h"
#include "catalogue/ExerDelegate.h"
#include "home/HomeModel.h"
#include "home/RatingPrompt.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class BannerHeader;
namespace platform {
class Button;
class ScrollView;
class TableView;
}  // namespace platform

namespace home {

class ViewController : public ::ViewController,
                       public TableViewDataSource,
                       public TableViewDelegate,
                       public ExerDelegate,
                       public ReLoadDelegate,
                       public AlertViewDelegate {
public:
    static constexpr int kUpgradeAlertTag = 1234;
    static constexpr double kProjectRowHeight = 100;
    using Section = HomeModel::Section;
    static constexpr Section Projects = HomeModel::Projects;
    static constexpr Section Chapters = HomeModel::Chapters;
    static constexpr Section Books = HomeModel::Books;

    ViewController();
    ~ViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    std::string typeName() const override { return "ViewController"; }

    // The header's retry: everything again, as after a change of subject.
    void reloadData() override;
    void exerAction(const std::shared_ptr<Button>& button) override;
    void alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) override;

    const HomeModel& model() const { return model_; }
    const Value& userInfo() const { return model_.userInfo(); }
    const Value& subject() const { return model_.subject(); }
    const Value& progressList() const { return model_.progressList(); }
    const Value& projects() const { return model_.projects(); }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<BannerHeader>& bannerHeader() const { return header_; }
    const RatingPrompt& ratingPrompt() const { return prompt_; }

    int numberOfSections(TableView&) override { return 3; }
    int numberOfRows(TableView&, int section) override { return model_.numberOfRows(section); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int section) override;
    std::optional<double> heightForFooter(TableView&, int) override { return 0.01; }
    std::shared_ptr<View> viewForHeader(TableView&, int section) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;
    void scrollViewDidScroll(ScrollView& scrollView) override;

private:
    // Makes the model's redraw, drops the banners when asked, then sends its loads in order.
    void run(const HomeModel::Reload& reload);
    void redraw(HomeModel::Redraw redraw);
    void load(HomeModel::Load load);
    void loadBanners();
    std::shared_ptr<TableViewCell> projectRow();
    std::shared_ptr<TableViewCell> bookRow(TableView& table, int row);
    void buildHeader(double width);
    void observe();
    void setBarButtons();
    void showUpgradeNotice();
    void showLeftView();
    void accessShare();
    void pf();
    void tcNotify();
    void chooseBookAction(int index);
    void openChapter(int row);
    void push(const std::shared_ptr<::ViewController>& screen);
    std::shared_ptr<ViewController> sharedSelf();

    HomeModel model_;
    std::shared_ptr<View> backdrop_;
    std::shared_ptr<BannerHeader> header_;
    std::shared_ptr<TableView> tableView_;
    RatingPrompt prompt_;
    std::vector<ObserverToken> observers_;
};

}  // namespace home
