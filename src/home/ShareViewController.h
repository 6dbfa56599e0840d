#pragma once
// "推荐给朋友": the sharing targets the sharing kit can reach on this device, each row sharing the
// application's message there, and a card with the application's QR code for a friend to scan. What is
// shared comes from the user base information (ShareModel). Only a share the kit answers with 200 shows
// "分享成功"; any other answer shows nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ChildTwoViewController.h"
#include "home/ShareModel.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TableView;
}

class ShareViewController : public ChildTwoViewController, public TableViewDelegate, public TableViewDataSource {
public:
    static constexpr const char* kTitle = "推荐给朋友";
    static constexpr double kCardRowHeight = 440;

    // The user base information; required before the screen is pushed.
    void setUserInfo(const Value& record) { userInfo_ = record; }

    void viewDidLoad() override;
    // Loads the kit's share settings for the message.
    void setShareTitle(const std::string& title, const std::string& link, const std::string& image);
    // Shares the message to the platforms (one, from a row).
    void shareWithType(const std::vector<std::string>& platforms);

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::vector<ShareModel::Target>& targets() const { return targets_; }

    int numberOfSections(TableView&) override { return 2; }
    int numberOfRows(TableView& table, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int) override { return 0.01; }
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;

    std::string typeName() const override { return "ShareViewController"; }

private:
    std::shared_ptr<TableViewCell> targetCell(TableView& table, std::size_t row);
    std::shared_ptr<TableViewCell> cardCell(TableView& table);

    Value userInfo_;
    std::optional<ShareModel> model_;
    std::vector<ShareModel::Target> targets_;
    std::shared_ptr<TableView> tableView_;
};
