#include "home/LeftView.h"

#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "core/RecordStore.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/UsingPlatform.h"

std::shared_ptr<LeftView> LeftView::create() {
    auto menu = std::make_shared<LeftView>();
    menu->initView();
    return menu;
}

LeftView::LeftView() : View(Screen::main().bounds()) { setBackgroundColor(Color::clear()); }

double LeftView::panelWidth() const { return Screen::main().size().width - kUncoveredWidth; }

void LeftView::initView() {
    if (headView_) return;
    const Size screen = Screen::main().size();
    const double panel = panelWidth();

    backdrop_ = std::make_shared<View>(Rect(0, 0, screen.width, screen.height));
    backdrop_->setBackgroundColor(Color::black());
    backdrop_->setAlpha(0);
    backdrop_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(bindWeak(this, &LeftView::hidden)));
    addSubview(backdrop_);

    headView_ = std::make_shared<ScrollView>(Rect(0, 0, panel, 64));
    headView_->setBackgroundColor(Color::white());
    subTitle_ = std::make_shared<Label>(Rect(34, 14, panel - 69, 50));
    if (auto color = ColorConfig::shared().fontcolor_3()) subTitle_->setTextColor(*color);
    subTitle_->setTextAlignment(TextAlignment::Center);
    subTitle_->setFont(Font::system(18));
    headView_->addSubview(subTitle_);
    auto line = std::make_shared<View>(Rect(0, 63.5, panel, 0.5));
    line->setBackgroundColor(Color::lightGray());
    headView_->addSubview(line);
    addSubview(headView_);

    tableView_ = std::make_shared<TableView>(Rect(0, 64, panel, screen.height - 64), TableViewStyle::Plain);
    tableView_->setBackgroundColor(Color::white());
    tableView_->setRowHeight(kRowHeight);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(self<LeftView>());
    tableView_->setDelegate(self<LeftView>());
    tableView_->setTableFooterView(std::make_shared<View>());
    addSubview(tableView_);
}

void LeftView::showView() {
    initView();
    // The stored user's exam, looked up by key in the shared exam structure.
    const Value userInfo = AppUtils::getConfigureWithName(RecordStore::kUserInfo);
    const Value exams = AppUtils::getNewDictionaryByArray(AppUtils::sharedAppUtils().subjectsArray(), "k");
    const Value exam = exams[userInfo["exam"].text()];
    subTitle_->setText(exam["n"].isBlank() ? "" : exam["n"].text());
    dataArray_ = exam["subjects"].isArray() ? exam["subjects"] : Value::array();
    tableView_->reloadData();

    const Size screen = Screen::main().size();
    const double panel = panelWidth();
    headView_->setFrame(Rect(-panel, 0, panel, 64));
    tableView_->setFrame(Rect(-panel, 64, panel, screen.height - 64));
    setFrame(Rect(0, 0, screen.width, screen.height));
    if (auto window = Application::shared().keyWindow()) window->addSubview(shared_from_this());

    View::animate(kSlideDuration, bindWeak(this, [panel, screen](LeftView& menu) {
                      menu.tableView_->setFrame(Rect(0, 64, panel, screen.height - 64));
                      menu.headView_->setFrame(Rect(0, 0, panel, 64));
                      menu.backdrop_->setAlpha(0.5);
                  }));
}

void LeftView::hidden() {
    AppUtils::sharedAppUtils().setHiddenPFBox(false);
    const Size screen = Screen::main().size();
    const double panel = panelWidth();
    View::animate(kSlideDuration,
                  bindWeak(this,
                           [panel, screen](LeftView& menu) {
                               menu.headView_->setFrame(Rect(-panel, 0, panel, 64));
                               menu.tableView_->setFrame(Rect(-panel, 64, panel, screen.height - 64));
                               menu.backdrop_->setAlpha(0);
                           }),
                  bindWeak(this, [screen](LeftView& menu) {
                      menu.setFrame(Rect(-screen.width, 0, screen.width, screen.height));
                      menu.removeFromSuperview();
                  }));
}

int LeftView::numberOfRows(TableView&, int) { return static_cast<int>(dataArray_.items().size()); }

std::shared_ptr<TableViewCell> LeftView::cellForRow(TableView&, const IndexPath& indexPath) {
    auto cell = std::make_shared<TableViewCell>("lcell");
    cell->installParts();
    const Value subject = dataArray_[indexPath.row];
    auto name = std::make_shared<Label>(Rect(40, 0, Screen::main().size().width - 156, kRowHeight));
    name->setText(subject["n"].isBlank() ? "" : subject["n"].text());
    name->setFont(Font::system(15));
    if (auto color = ColorConfig::shared().fontcolor_4()) name->setTextColor(*color);
    cell->contentView()->addSubview(name);
    auto line = std::make_shared<View>(Rect(0, kRowHeight - 0.5, panelWidth(), 0.5));
    line->setBackgroundColor(AppUtils::callColorFromHexRGB("d6d6d6"));
    cell->contentView()->addSubview(line);
    return cell;
}
