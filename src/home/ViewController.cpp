/*
 * Home screen controller that turns HomeModel's decisions into views. The model says what to
 * redraw, whether to drop the banners and which loads to send, and run() carries these out. Each
 * reply then goes back to the model, and the screen redraws what the model returns. viewDidLoad
 * builds the backdrop and the banner header and runs the first reload before the table exists.
 * Only then does it build the grouped table of three sections: Projects, Chapters and Books.
 * Header commands, notifications and load replies reach the screen through weak bindings, except
 * in loadBanners, whose closures hold the screen strongly.
 */
#include "home/ViewController.h"

#include "catalogue/DetailViewController.h"
#include "catalogue/PointRowCell.h"
#include "catalogue/PointRowLayout.h"
#include "catalogue/PracticeOpener.h"
#include "core/PushTagsAlias.h"
#include "core/RecordLoads.h"
#include "core/Theme.h"
#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/GuideDetailViewController.h"
#include "core/LoadView.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "home/BannerHeader.h"
#include "home/CustomViewController.h"
#include "home/HomeCell.h"
#include "home/ScoreView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/services/AppStore.h"
#include "platform/services/PushClient.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace home {

namespace {
// Header of the Chapters and Books sections: a 15-point gap above a 40-point white band, built in
// viewForHeader.
constexpr double kSectionHeaderHeight = 55;
constexpr double kBookRowHeight = 50;
// The backdrop's height is this minus the table's vertical offset, so it grows when the table is
// pulled down and shrinks as it scrolls up.
constexpr double kBackdropRest = 290;

double screenWidth() { return Screen::main().size().width; }
}  // namespace

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

std::shared_ptr<ViewController> ViewController::sharedSelf() { return self<ViewController>(); }

void ViewController::viewDidLoad() {
    const double width = screenWidth();
    setBarButtons();
    view()->setBackgroundColor(TableView::groupedBackgroundColor());
    // The model's first reload is taken before the title is read, so the title reflects what
    // built() leaves behind.
    const HomeModel::Reload first = model_.built();
    setTitle(model_.title());

    // Added before the table, so it sits behind it. Its first height follows the banner ratio;
    // scrolling later resizes it from kBackdropRest.
    backdrop_ = std::make_shared<View>(Rect(0, 0, width, width * BannerPagerLayout::kHeightRatio));
    backdrop_->setBackgroundColor(Theme::colour(Theme::bgcolor_2));
    view()->addSubview(backdrop_);
    // The header must exist before run(first), because that reload may clear it and its banner
    // load fills it.
    buildHeader(width);
    // Runs before the table is made, so redraw returns at once while tableView_ is null. Only the
    // title, the banner drop and the loads take effect.
    run(first);

    tableView_ =
        std::make_shared<TableView>(Rect(0, 0, width, Screen::main().size().height - 63 - 49), TableViewStyle::Grouped);
    tableView_->setDelegate(sharedSelf());
    tableView_->setDataSource(sharedSelf());
    tableView_->setTableFooterView(std::make_shared<View>());
    tableView_->setTableHeaderView(header_);
    // Clear, so the backdrop behind the table shows through where the table draws nothing.
    tableView_->setBackgroundColor(Color::clear());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView_);

    observe();
    // Opens the side menu only when RatingPrompt reports this as the first visit.
    if (RatingPrompt::beginFirstVisit()) AppUtils::showLeftView();
    showUpgradeNotice();
    PushClient::shared().setTagsAndAlias(model_.pushTags(), model_.pushAlias(), PushTagsAlias::handler());
}

void ViewController::buildHeader(double width) {
    header_ = BannerHeader::create(width, sharedSelf());
    // Weak, because the header keeps this closure; a command arriving after the screen is gone is
    // dropped.
    std::weak_ptr<ViewController> weak = sharedSelf();
    header_->on_command = [weak](const HomeCommandBridge::Command& command) {
        auto home = weak.lock();
        if (!home) return;
        switch (command.action) {
        case HomeCommandBridge::Action::ReloadHome: home->reloadData(); break;
        case HomeCommandBridge::Action::OpenPage: {
            auto page = std::make_shared<GuideDetailViewController>();
            page->setContent(command.url);
            page->setBounces(true);
            home->push(page);
            break;
        }
        case HomeCommandBridge::Action::CallFunction:
            PracticeOpener::callSuite(home, command.method, command.parameters, command.resumesSuite);
            break;
        case HomeCommandBridge::Action::Load:
        case HomeCommandBridge::Action::Nothing: break;
        }
    };
}

void ViewController::observe() {
    auto& center = NotificationCenter::defaultCenter();
    // Captures center by reference, so it is used only inside this call; each returned token is
    // kept in observers_.
    auto on = [&](const char* name, void (ViewController::*action)()) {
        observers_.push_back(center.addObserver(name, bindWeak(this, action)));
    };
    on(AppNotifications::kUpdateSub, &ViewController::reloadData);
    on(AppNotifications::kTcNotify, &ViewController::tcNotify);
    // A reloaded user runs the model's whole reload for it, not just a redraw.
    observers_.push_back(center.addObserver(AppNotifications::kReloadUser, bindWeak(this, [](ViewController& home) {
                                                home.run(home.model_.userReloaded());
                                            })));
}

void ViewController::setBarButtons() {
    // An icon with no URL leaves the button without a picture, but it still takes the tap; the
    // action is bound weakly to this screen.
    auto barButton = [&](Rect frame, const char* icon, void (ViewController::*action)()) {
        auto button = std::make_shared<Button>(frame);
        const std::string url = Theme::iconURL(icon);
        if (!url.empty()) button->setBackgroundImageWithURL(url);
        button->addTarget(ControlEvent::TouchUpInside, bindWeak(this, action));
        return BarButtonItem::withCustomView(button);
    };
    navigationItem()->setLeftBarButtonItem(
        barButton(Rect(0, 0, 25, 20), "home_slidebar", &ViewController::showLeftView));
    navigationItem()->setRightBarButtonItem(barButton(Rect(0, 0, 22, 24), "home_share", &ViewController::accessShare));
}

void ViewController::showUpgradeNotice() {
    // Nothing is shown unless the model has a notice.
    const auto notice = model_.upgradeNotice();
    if (!notice) return;
    auto alert =
        std::make_shared<AlertView>(notice->title, notice->message, "马上升级", std::vector<std::string>{"以后再说"});
    // The tag lets alertViewClickedButtonAtIndex tell this alert apart from any other alert whose
    // delegate is this screen.
    alert->setTag(kUpgradeAlertTag);
    alert->setDelegate(sharedSelf());
    alert->show();
}

void ViewController::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    // Only index 0 of the upgrade alert opens the store page; every other button, and any other
    // alert, does nothing.
    if (alert.tag() == kUpgradeAlertTag && buttonIndex == 0) AppStore::shared().openStorePage();
}

void ViewController::viewDidAppear(bool animated) {
    ::ViewController::viewDidAppear(animated);
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent);
    if (auto navigation = navigationController()) CustomViewController::setNav(navigation);
    // Each appearance runs the model's appeared() reload, which may send loads.
    run(model_.appeared());
    AppUtils& utils = AppUtils::sharedAppUtils();
    // on_offer is rebound on every appearance before appeared() is called, so an offer made during
    // that call opens the score popup through pf.
    prompt_.on_offer = bindWeak(this, &ViewController::pf);
    prompt_.appeared(utils.hiddenPFBox(), RecordStore::shared().baseUserInfo());
}

// Same path as a change of subject.
void ViewController::reloadData() { run(model_.subjectChanged()); }

void ViewController::run(const HomeModel::Reload& reload) {
    // Set on every reload, since the subject shown as title can change between reloads.
    setTitle(model_.title());
    redraw(reload.redraw);
    // Banners are dropped before the loads go out, so a Banners load in the same reload refills an
    // empty header.
    if (reload.dropsBanners) header_->clear();
    for (const HomeModel::Load each : reload.loads) load(each);
}

void ViewController::redraw(HomeModel::Redraw redraw) {
    // Needed for the first reload in viewDidLoad. Figures below reloads Chapters and Books
    // together, with no animation.
    if (!tableView_) return;
    switch (redraw) {
    case HomeModel::Redraw::Nothing: break;
    case HomeModel::Redraw::Projects: tableView_->reloadSections({Projects}, TableViewRowAnimation::None); break;
    case HomeModel::Redraw::ProjectsFadeIn: tableView_->reloadSections({Projects}, TableViewRowAnimation::Fade); break;
    case HomeModel::Redraw::Figures: tableView_->reloadSections({Chapters, Books}, TableViewRowAnimation::None); break;
    case HomeModel::Redraw::Everything: tableView_->reloadData(); break;
    }
}

void ViewController::load(HomeModel::Load load) {
    // Background loads: a refusal or a failure changes nothing and shows nothing.
    switch (load) {
    case HomeModel::Load::Banners: loadBanners(); break;
    // Each reply is bound weakly: if the screen is gone the model never sees it. Otherwise the
    // model takes the data and says what to redraw.
    case HomeModel::Load::Situation:
        ApiCall("get_situation").silently().send(bindWeak(this, [](ViewController& home, const Value& data) {
            home.redraw(home.model_.situationArrived(data));
        }));
        break;
    case HomeModel::Load::Projects:
        ApiCall("get_adv_project").silently().send(bindWeak(this, [](ViewController& home, const Value& data) {
            home.redraw(home.model_.projectsArrived(data));
        }));
        break;
    // The user record's arrival runs a whole reload, so it can itself send further loads.
    case HomeModel::Load::UserRecord:
        RecordLoads::loadUserInfo(
            bindWeak(this, [](ViewController& home, const Value&) { home.run(home.model_.userRecordArrived()); }),
            nullptr, nullptr, [](ApiCall& call) { call.silently(); });
        break;
    }
}

void ViewController::loadBanners() {
    // The load view is hidden before the request; only a failure switches it to its no-network
    // state.
    header_->loadView()->hidden();
    // Held strongly by both closures below, unlike the weak bindings elsewhere, so the screen and
    // its header stay alive while they are held.
    const std::shared_ptr<ViewController> self = sharedSelf();
    ApiCall("get_home_suggest")
        .forScreen(self)
        .indicatorOn(header_)
        .alsoWhenFailed([self](const HttpError&) { self->header_->loadView()->notNetWork(); })
        .send(
            [self](const Value& data) {
                const Value suggests = data["suggests"];
                // Only a non-empty array rebuilds the header; a missing or empty "suggests" leaves
                // it as it was.
                if (suggests.isArray() && !suggests.items().empty()) self->header_->build(suggests);
            },
            [](const ApiReply&) {});  // a refusal leaves the header as it is, silently; only a failure is told
}

void ViewController::showLeftView() { AppUtils::showLeftView(); }

void ViewController::accessShare() {
    auto share = ScreenRegistry::shared().makeScreen(
        "ShareViewController", Value::dictionary({{"userInfo", RecordStore::shared().baseUserInfo()}}));
    // Pushed only when the registry makes a screen under that name; a null result does nothing.
    if (share) push(share);
}

void ViewController::pf() {
    auto prompt = std::make_shared<ScoreView>();
    prompt->setShowContent(model_.promptContent());
    // The score view becomes the shared popup's content.
    Popup::shared()->show(prompt, true);
}

void ViewController::tcNotify() {
    auto page = std::make_shared<GuideDetailViewController>();
    page->setContent(model_.feedbackAddress());
    page->setBounces(true);
    push(page);
}

void ViewController::push(const std::shared_ptr<::ViewController>& screen) {
    // Every pushed screen hides the bottom bar; with no navigation controller nothing is pushed.
    screen->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void ViewController::exerAction(const std::shared_ptr<Button>& button) {
    if (!tableView_) return;
    // Finds the row holding the tapped button; a button outside any row, or outside Chapters, does
    // nothing.
    const auto row = PointRowCell::rowOfButton(*tableView_, *button);
    if (!row || row->section != Chapters) return;
    // Passes "zxlx" as it stands and the chapter's "id" as shown text.
    PracticeOpener::startExercise(shared_from_this(), "zxlx", model_.chapter(row->row)["id"].shownText());
}

void ViewController::chooseBookAction(int index) {
    // The index is the tapped cover's tag; a missing project does nothing.
    const Value project = model_.project(index);
    if (project.isMissing()) return;
    if (auto screen = ScreenRegistry::shared().makeScreen("SuitTestVC", Value::dictionary({{"dataDic", project}})))
        push(screen);
}

void ViewController::openChapter(int row) {
    auto page = std::make_shared<DetailViewController>(model_.chapterPage(row));
    page->setSetNavStyle(true);
    push(page);
}

std::optional<double> ViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    switch (indexPath.section) {
    // An empty project list collapses its row to zero height; otherwise the row is 100 high.
    case Projects: return model_.projects().items().empty() ? 0 : kProjectRowHeight;
    case Chapters:
        // A chapter row is as tall as PointRowLayout measures the chapter's "n" text at the
        // current screen width.
        return PointRowLayout::rowHeight(model_.chapter(indexPath.row)["n"], screenWidth(), TextMeasurer::shared());
    default: return kBookRowHeight;
    }
}

std::optional<double> ViewController::heightForHeader(TableView&, int section) {
    // Projects gets a near-zero header and, below, no header view; the other sections get 55.
    return section == Projects ? 0.01 : kSectionHeaderHeight;
}

std::shared_ptr<View> ViewController::viewForHeader(TableView&, int section) {
    if (section == Projects) return nullptr;
    const double width = screenWidth();
    auto header = std::make_shared<View>(Rect(0, 0, width, kSectionHeaderHeight));
    header->setBackgroundColor(TableView::groupedBackgroundColor());
    // The band starts at y 15 within the 55-point header, leaving a 15-point gap of grouped
    // background; the 0.5 line sits on its bottom edge at 39.5.
    auto band = std::make_shared<View>(Rect(0, 15, width, 40));
    band->setBackgroundColor(Color::white());
    auto title = std::make_shared<Label>(Rect(15, 0, width - 30, 40));
    // Books, the only other section that reaches here, gets 巩固练习.
    title->setText(section == Chapters ? "章节练习" : "巩固练习");
    title->setFont(Font::system(15));
    title->setTextColor(Theme::colour(Theme::fontcolor_13));
    band->addSubview(title);
    auto line = std::make_shared<View>(Rect(0, 39.5, width, 0.5));
    line->setBackgroundColor(Theme::colour(Theme::color_4, Color::lightGray()));
    band->addSubview(line);
    header->addSubview(band);
    return header;
}

std::shared_ptr<TableViewCell> ViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    // Projects and Books have their own builders; every other section is Chapters.
    if (indexPath.section == Projects) return projectRow();
    if (indexPath.section == Books) return bookRow(table, indexPath.row);
    auto cell = HomeCell::cellWithTableView(table);
    // The delegate is set once per reusable cell; the points and the chapter data are set on every
    // call because the cell may be reused.
    if (!cell->delegate()) cell->setDelegate(sharedSelf());
    cell->setSubjectPoints(model_.subjectPoints());
    cell->setDataDic(model_.chapter(indexPath.row));
    return cell;
}

std::shared_ptr<TableViewCell> ViewController::projectRow() {
    const double width = screenWidth();
    // Built anew on each call rather than dequeued, so the row reflects the projects at the time
    // of the call.
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "booktype1");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    auto row = std::make_shared<ScrollView>(Rect(0, 0, width, kProjectRowHeight));
    row->setShowsHorizontalScrollIndicator(false);
    row->setShowsVerticalScrollIndicator(false);
    // With this screen as delegate, its scrolls reach scrollViewDidScroll, which saves the offset
    // in the model.
    row->setDelegate(sharedSelf());
    std::weak_ptr<ViewController> weak = sharedSelf();
    int index = 0;
    const Value projects = model_.projects();  // held: items() refers into it
    for (const Value& project : projects.items()) {
        // Each project takes a 90-point column. For index 2, x is 180: the cover spans 210 to 270,
        // and the title and button span 200 to 280.
        const double x = 90.0 * index;
        auto cover = std::make_shared<ImageView>(Rect(30 + x, 10, 60, 60));
        const std::string url = project["img"]["url"].shownText();
        if (!url.empty()) cover->setImageWithURL(url);
        row->addSubview(cover);
        auto title = std::make_shared<Label>(Rect(20 + x, 73, 80, 20));
        title->setText(project["stitle"].shownText());
        title->setFont(Font::system(13));
        title->setTextColor(Theme::colour(Theme::fontcolor_3));
        title->setTextAlignment(TextAlignment::Center);
        row->addSubview(title);
        auto button = std::make_shared<Button>(Rect(20 + x, 0, 80, 90));
        // The tag carries the index to chooseBookAction.
        button->setTag(index);
        button->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>& control) {
            if (auto home = weak.lock()) home->chooseBookAction(control->tag());
        });
        row->addSubview(button);
        ++index;
    }
    // Content width is 90 per project plus 30, so three projects give 300.
    row->setContentSize(Size{90.0 * index + 30, kProjectRowHeight});
    // Restores the offset last saved by scrollViewDidScroll.
    row->setContentOffset(Point{model_.projectOffset(), 0});
    cell->contentView()->addSubview(row);
    return cell;
}

std::shared_ptr<TableViewCell> ViewController::bookRow(TableView& table, int row) {
    // Cells come from the reuse queue; the title label, the line and the detail styling are added
    // only to a freshly made cell.
    auto cell = table.dequeueReusableCell("hhcell");
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "hhcell");
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        auto title = std::make_shared<Label>(Rect(15, 0, 150, kBookRowHeight));
        title->setFont(Font::system(15));
        title->setTextColor(Theme::colour(Theme::fontcolor_3));
        // Tag 1 is how later calls find this label again in a reused cell.
        title->setTag(1);
        cell->contentView()->addSubview(title);
        // A 0.5-point line along the row's bottom edge, at 49.5 for the 50-point row.
        auto line = std::make_shared<View>(Rect(0, kBookRowHeight - 0.5, screenWidth(), 0.5));
        line->setBackgroundColor(Theme::colour(Theme::color_4, Color::lightGray()));
        cell->contentView()->addSubview(line);
        cell->detailTextLabel()->setFont(Font::system(14));
        cell->detailTextLabel()->setTextColor(Theme::colour(Theme::fontcolor_13));
    }
    const HomeModel::Book book = model_.book(row);
    // Sets the title on every label tagged 1 in the content view; the detail goes to the cell's
    // own detail label.
    for (const auto& part : cell->contentView()->subviews()) {
        if (auto title = std::dynamic_pointer_cast<Label>(part); title && title->tag() == 1) title->setText(book.title);
    }
    cell->detailTextLabel()->setText(book.detail);
    return cell;
}

void ViewController::didSelectRow(TableView& table, const IndexPath& indexPath) {
    // Projects rows do nothing here; their covers react through their buttons.
    table.deselectRow(indexPath, true);
    if (indexPath.section == Chapters) {
        openChapter(indexPath.row);
    } else if (indexPath.section == Books) {
        const std::string name = model_.book(indexPath.row).screen;
        // An unknown screen name pushes nothing.
        auto screen = ScreenRegistry::shared().makeScreen(name);
        if (screen) push(screen);
    }
}

void ViewController::scrollViewDidScroll(ScrollView& scrollView) {
    // The table and the project row both call this, and only the table moves the backdrop. At a
    // vertical offset of 40 it is 250 high; at -60 it is 350.
    if (&scrollView == tableView_.get()) {
        backdrop_->setFrame(Rect(0, 0, screenWidth(), kBackdropRest - scrollView.contentOffset().y));
    } else {
        // The project row keeps its place when it is rebuilt.
        model_.setProjectOffset(scrollView.contentOffset().x);
    }
}

}  // namespace home
