#pragma once
// Home, the root of the first tab: the subject as title, the banner header, the row of advertised
// projects, the chapters of the subject with the user's figures, and the three books with their counts.
// Its first build opens the side menu on the very first visit, shows the upgrade notice and registers the
// push tag (the user's city) and alias (uid); later appearances may offer the rating prompt once.

#include <memory>
#include <optional>
#include <vector>

#include "core/ReLoadDelegate.h"
#include "catalogue/ExerDelegate.h"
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
}
class LoadView;
namespace platform {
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
    enum Section { Projects = 0, Chapters = 1, Books = 2 };

    ViewController();
    ~ViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    std::string typeName() const override { return "ViewController"; }

    // Re-reads the stored user record, the current subject, the title and the stored chapter list.
    void getData();
    void loadMainData();
    void loadSuitTestData();
    void loadExerciseData();
    void loadUserInfo();
    void updateData();
    void reloadData() override;
    void showLeftView();
    void accessShare();
    void pf();
    void tcNotify();
    void exerAction(const std::shared_ptr<Button>& button) override;
    void alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) override;

    const Value& userInfo() const { return userInfo_; }
    const Value& subject() const { return subject_; }
    const Value& progressList() const { return progressList_; }
    const Value& projects() const { return projects_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<BannerHeader>& bannerHeader() const { return header_; }
    const RatingPrompt& ratingPrompt() const { return prompt_; }

    int numberOfSections(TableView&) override { return 3; }
    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int section) override;
    std::optional<double> heightForFooter(TableView&, int) override { return 0.01; }
    std::shared_ptr<View> viewForHeader(TableView&, int section) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;
    void scrollViewDidScroll(ScrollView& scrollView) override;

private:
    Value chapters() const;
    std::shared_ptr<TableViewCell> projectRow(TableView& table);
    std::shared_ptr<TableViewCell> bookRow(TableView& table, int row);
    void chooseBookAction(int index);
    void openChapter(int row);
    void push(const std::shared_ptr<::ViewController>& screen);
    void setBarButtons();
    void showUpgradeNotice();
    void registerPushTagAndAlias();
    std::shared_ptr<ViewController> sharedSelf();

    Value userInfo_;
    Value subject_;
    Value storedStructure_;
    Value storedChapters_;
    Value progressList_ = Value::array();
    std::string wrongs_ = "0";
    std::string collects_ = "0";
    std::string notes_ = "0";
    Value projects_ = Value::array();
    double projectOffset_ = 0;
    std::shared_ptr<View> backdrop_;
    std::shared_ptr<BannerHeader> header_;
    std::shared_ptr<TableView> tableView_;
    RatingPrompt prompt_;
    std::vector<ObserverToken> observers_;
};

}  // namespace home
