/*
 * Runs the recommend screen. On load it builds the ShareModel from the user record, loads the
 * message defaults into the shared kit, fixes the target list and builds a grouped table. Section
 * 0 has one row per target and section 1 holds the single card row. Selecting a target row posts
 * the share content to that one platform, and only a success response shows the success text. Each
 * cell is created anew on every request.
 */
#include "home/ShareViewController.h"

#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "platform/services/ShareKit.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace {

// Texts are measured to any height: the card row stays 440 high whatever they measure.
constexpr double kUnbounded = 100000;

}  // namespace

void ShareViewController::viewDidLoad() {
    setTitle(kTitle);
    view()->setBackgroundColor(Color::white());
    // model_ must exist before any table callback or share runs, since those dereference it.
    // setUserInfo must therefore come first; a record without a dictionary under share_type then
    // app gives empty texts.
    model_.emplace(userInfo_);
    setShareTitle(model_->text("share_title"), model_->text("share_link"), model_->text("share_img"));
    // Fixed for the screen's life: a messenger installed meanwhile does not show.
    const ShareKit& kit = ShareKit::shared();
    // Both flags are read once here, so the list cannot change until the screen is loaded again.
    targets_ = ShareModel::targets(kit.isInstalled(ShareApp::WeChat), kit.isInstalled(ShareApp::QQ));

    const double width = view()->frame().width();
    tableView_ =
        std::make_shared<TableView>(Rect(0, 0, width, Screen::main().size().height - 64), TableViewStyle::Grouped);
    auto self = this->self<ShareViewController>();
    // The controller's own shared pointer is the table's delegate and data source, so every table
    // callback below lands on this instance.
    tableView_->setDelegate(self);
    tableView_->setDataSource(self);
    tableView_->setTableFooterView(std::make_shared<View>());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView_);
}

void ShareViewController::setShareTitle(const std::string& title, const std::string& link, const std::string& image) {
    ShareModel::setShareTitle(ShareKit::shared().defaults(), title, link, image);
}

void ShareViewController::shareWithType(const std::vector<std::string>& platforms) {
    auto self = this->self<ShareViewController>();
    // Every post carries the share_content text, the app_logo image and the share_img resource.
    // The callback holds a shared pointer to the controller, which keeps it alive for as long as
    // the kit keeps the callback.
    ShareKit::shared().post(platforms, model_->text("share_content"), Image::named("app_logo"), model_->urlResource(),
                            self, [self](const ShareResponse& response) {
                                if (ShareModel::isSuccess(response.responseCode))
                                    self->showSuccessMessageWithString(ShareModel::kSuccessText);
                            });
}

int ShareViewController::numberOfRows(TableView&, int section) {
    // Any section other than 0 is the card's single row; with 7 targets, section 0 has 7 rows.
    return section == 0 ? static_cast<int>(targets_.size()) : 1;
}

std::optional<double> ShareViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    return indexPath.section == 0 ? ShareModel::kRowHeight : kCardRowHeight;
}

std::shared_ptr<TableViewCell> ShareViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    return indexPath.section == 0 ? targetCell(table, static_cast<std::size_t>(indexPath.row)) : cardCell(table);
}

std::shared_ptr<TableViewCell> ShareViewController::targetCell(TableView& table, std::size_t row) {
    auto cell = std::make_shared<TableViewCell>("shareCell");
    // at() throws on a row past the list instead of reading beyond it.
    const ShareModel::Target& target = targets_.at(row);
    auto icon = std::make_shared<ImageView>(Rect(15, 7, 36, 36));
    icon->setImage(Image::named(target.icon));
    cell->contentView()->addSubview(icon);
    auto name = std::make_shared<Label>(Rect(60, 0, 100, ShareModel::kRowHeight));
    name->setText(target.name);
    name->setFont(Font::system(16));
    cell->contentView()->addSubview(name);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    const Color lineColor = Theme::colour(Theme::color_4, Color::fromHex(0xdddddd));
    // The lines go on the cell itself, not its content view, so their rectangles from lines() are
    // in the cell's own coordinates across the full table width.
    for (const Rect& frame : ShareModel::lines(row, targets_.size(), table.frame().width())) {
        auto line = std::make_shared<ImageView>(frame);
        line->setImage(Image::withColor(lineColor));
        cell->addSubview(line);
    }
    return cell;
}

std::shared_ptr<TableViewCell> ShareViewController::cardCell(TableView& table) {
    auto cell = std::make_shared<TableViewCell>("qrCell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Color::clear());
    const double width = table.frame().width();
    const std::shared_ptr<View>& content = cell->contentView();
    content->setBackgroundColor(Color::clear());

    const std::string title = model_->text("qrcode_title");
    // Text is measured at the label width, which is the table width less 30 on each side (260 on a
    // 320-wide table). The label is 2 points taller than the measured text.
    const double titleHeight = AttributedTexts::measure(Value(title), width - 60, kUnbounded, 16).height();
    auto titleLabel = std::make_shared<Label>(Rect(30, 20, width - 60, titleHeight + 2));
    titleLabel->setText(title);
    titleLabel->setFont(Font::system(16));
    titleLabel->setTextAlignment(TextAlignment::Center);
    titleLabel->setNumberOfLines(0);

    // The code is a square 70% of the width. On a 320-wide table it is 224 points at x 48, placed
    // 12 points under the title's bottom.
    const double side = width * 0.7;
    auto code = std::make_shared<ImageView>(Rect((width - side) / 2, titleLabel->frame().maxY() + 12, side, side));
    const std::string codeURL = model_->text("qrcode_img");
    // An empty qrcode_img leaves the image view without a picture rather than loading an empty
    // URL.
    if (!codeURL.empty()) code->setImageWithURL(codeURL);

    const std::string text = model_->text("qrcode_content");
    const double textHeight = AttributedTexts::measure(Value(text), width - 60, kUnbounded, 14).height();
    auto textLabel = std::make_shared<Label>(Rect(30, code->frame().maxY() + 12, width - 60, textHeight + 2));
    textLabel->setText(text);
    textLabel->setFont(Font::system(14));
    textLabel->setTextColor(Color::fromHex(0x808080));
    textLabel->setTextAlignment(TextAlignment::Center);
    textLabel->setNumberOfLines(0);

    // The title sits at y 20, so the card starts at y 5. Its height is the text's bottom plus 10,
    // which puts the card's bottom 15 points below the text.
    const double top = titleLabel->frame().y() - 15;
    auto card = std::make_shared<View>(Rect(15, top, width - 30, textLabel->frame().maxY() + 10));
    card->setBackgroundColor(Color::white());
    card->setCornerRadius(8);
    // The card is added first, so the title, code and text draw above it.
    content->addSubview(card);
    content->addSubview(titleLabel);
    content->addSubview(code);
    content->addSubview(textLabel);
    return cell;
}

void ShareViewController::didSelectRow(TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    // After deselecting, taps on the card section or on a row outside the list do nothing.
    if (indexPath.section != 0 || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= targets_.size())
        return;
    shareWithType({targets_[static_cast<std::size_t>(indexPath.row)].key});
}
