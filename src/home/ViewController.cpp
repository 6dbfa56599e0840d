#include "home/ViewController.h"

#include "catalogue/DetailPageModel.h"
#include "catalogue/DetailViewController.h"
#include "catalogue/PointRowCell.h"
#include "catalogue/PointRowLayout.h"
#include "catalogue/PracticeOpener.h"
#include "catalogue/ThemeLook.h"
#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/BannerRoute.h"
#include "core/GuideDetailViewController.h"
#include "core/LoadView.h"
#include "core/PlaceholderViewController.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "home/BannerHeader.h"
#include "home/CustomViewController.h"
#include "home/HomeCell.h"
#include "home/ScoreView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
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
constexpr double kSectionHeaderHeight = 55;
constexpr double kBookRowHeight = 50;
constexpr double kBackdropRest = 290;

std::string shown(const Value& value) { return value.isBlank() ? std::string() : value.text(); }
double screenWidth() { return Screen::main().size().width; }

// The books: title, detail format, screen.
struct Book {
    const char* title;
    const char* unit;
    const char* screen;
};
constexpr Book kBooks[] = {
    {"我的错题", "道", "MyWrongQuestVC"}, {"我的收藏", "道", "MyCollectVC"}, {"我的笔记", "条", "MyNotesVC"}};
}  // namespace

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

std::shared_ptr<ViewController> ViewController::sharedSelf() {
    return std::static_pointer_cast<ViewController>(shared_from_this());
}

void ViewController::viewDidLoad() {
    const double width = screenWidth();
    setBarButtons();
    view()->setBackgroundColor(TableView::groupedBackgroundColor());
    storedStructure_ = AppUtils::getConfigureWithName(RecordStore::kMainInfo)["exam_structure"];
    getData();

    backdrop_ = std::make_shared<View>(Rect(0, 0, width, width * BannerPagerLayout::kHeightRatio));
    backdrop_->setBackgroundColor(ThemeLook::colour("bgcolor_2"));
    view()->addSubview(backdrop_);
    header_ = BannerHeader::create(width, std::dynamic_pointer_cast<ReLoadDelegate>(shared_from_this()));
    std::weak_ptr<ViewController> weak = sharedSelf();
    header_->on_command = [weak](const HomeCommandBridge::Command& command) {
        auto home = weak.lock();
        if (!home) return;
        switch (command.action) {
        case HomeCommandBridge::Action::ReloadHome: home->updateData(); break;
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

    loadExerciseData();
    loadMainData();

    tableView_ =
        std::make_shared<TableView>(Rect(0, 0, width, Screen::main().size().height - 63 - 49), TableViewStyle::Grouped);
    tableView_->setDelegate(std::dynamic_pointer_cast<TableViewDelegate>(shared_from_this()));
    tableView_->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(shared_from_this()));
    tableView_->setTableFooterView(std::make_shared<View>());
    tableView_->setTableHeaderView(header_);
    tableView_->setBackgroundColor(Color::clear());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView_);

    auto& center = NotificationCenter::defaultCenter();
    auto observe = [&](const char* name, void (ViewController::*action)()) {
        observers_.push_back(center.addObserver(name, [weak, action](const Notification&) {
            if (auto home = weak.lock()) ((*home).*action)();
        }));
    };
    observe(AppNotifications::kUpdateSub, &ViewController::updateData);
    observe(AppNotifications::kReloadUser, &ViewController::loadUserInfo);
    observe(AppNotifications::kTcNotify, &ViewController::tcNotify);

    if (RatingPrompt::beginFirstVisit()) AppUtils::showLeftView();
    showUpgradeNotice();
    registerPushTagAndAlias();
}

void ViewController::setBarButtons() {
    std::weak_ptr<ViewController> weak = sharedSelf();
    auto barButton = [&](Rect frame, const char* icon, void (ViewController::*action)()) {
        auto button = std::make_shared<Button>(frame);
        const std::string url = ThemeLook::iconURL(icon);
        if (!url.empty()) button->setBackgroundImageWithURL(url);
        button->addTarget(ControlEvent::TouchUpInside, [weak, action](const std::shared_ptr<Control>&) {
            if (auto home = weak.lock()) ((*home).*action)();
        });
        return BarButtonItem::withCustomView(button);
    };
    navigationItem()->setLeftBarButtonItem(
        barButton(Rect(0, 0, 25, 20), "home_slidebar", &ViewController::showLeftView));
    navigationItem()->setRightBarButtonItem(barButton(Rect(0, 0, 22, 24), "home_share", &ViewController::accessShare));
}

void ViewController::showUpgradeNotice() {
    const Value tip = AppUtils::getConfigureWithName(RecordStore::kBaseData)["update_tip"];
    if (!tip["is_show"].boolValue()) return;
    auto alert = std::make_shared<AlertView>(shown(tip["tip_title"]), shown(tip["tip_content"]), "马上升级",
                                             std::vector<std::string>{"以后再说"});
    alert->setTag(kUpgradeAlertTag);
    alert->setDelegate(std::dynamic_pointer_cast<AlertViewDelegate>(shared_from_this()));
    alert->show();
}

void ViewController::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    if (alert.tag() == kUpgradeAlertTag && buttonIndex == 0) AppUtils::openAppstore();
}

void ViewController::registerPushTagAndAlias() {
    PushClient::shared().setTagsAndAlias({shown(userInfo_["city"])},
                                         shown(AppUtils::sharedAppUtils().baseUserInfo()["uid"]),
                                         AppUtils::tagsAliasHandler());
}

void ViewController::viewDidAppear(bool animated) {
    ::ViewController::viewDidAppear(animated);
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent);
    if (auto navigation = navigationController()) CustomViewController::setNav(navigation);
    loadMainData();
    loadSuitTestData();
    AppUtils& utils = AppUtils::sharedAppUtils();
    std::weak_ptr<ViewController> weak = sharedSelf();
    prompt_.on_offer = [weak] {
        if (auto home = weak.lock()) home->pf();
    };
    prompt_.appeared(utils.hiddenPFBox(), utils.baseUserInfo());
}

void ViewController::getData() {
    userInfo_ = AppUtils::getConfigureWithName(RecordStore::kUserInfo);
    const std::string exam = shown(userInfo_["exam"]);
    const std::string subjectKey = shown(userInfo_["subject"]);
    if (subjectKey.empty()) {
        setTitle("综合");
    } else {
        const Value exams = AppUtils::getNewDictionaryByArray(AppUtils::sharedAppUtils().subjectsArray(), "k");
        subject_ = AppUtils::getNewDictionaryByArray(exams[exam]["subjects"], "k")[subjectKey];
        setTitle(shown(subject_["n"]));
    }
    const Value storedExams = AppUtils::getNewDictionaryByArray(storedStructure_, "k");
    storedChapters_ = AppUtils::getNewDictionaryByArray(storedExams[exam]["subjects"], "k")[subjectKey]["points"];
}

Value ViewController::chapters() const { return subject_["points"].isArray() ? subject_["points"] : Value::array(); }

void ViewController::loadMainData() {
    std::weak_ptr<ViewController> weak = sharedSelf();
    ApiCall("get_situation")
        .send(
            [weak](const Value& data) {
                auto home = weak.lock();
                if (!home) return;
                home->progressList_ = data["subjects"].isArray() ? data["subjects"] : Value::array();
                home->wrongs_ = std::to_string(data["user_wrongs"].intValue());
                home->notes_ = std::to_string(data["user_note"].intValue());
                home->collects_ = std::to_string(data["user_collect"].intValue());
                if (home->tableView_) home->tableView_->reloadSections({Chapters, Books}, TableViewRowAnimation::None);
            },
            [](const ApiReply&) {}, [](const HttpError&) {});
}

void ViewController::loadSuitTestData() {
    std::weak_ptr<ViewController> weak = sharedSelf();
    ApiCall("get_adv_project")
        .send(
            [weak](const Value& data) {
                auto home = weak.lock();
                if (!home || !data.isArray() || data.items().empty()) return;
                const bool wasEmpty = home->projects_.items().empty();
                home->projects_ = data;
                if (home->tableView_) {
                    home->tableView_->reloadSections({Projects}, wasEmpty ? TableViewRowAnimation::Fade
                                                                          : TableViewRowAnimation::None);
                }
            },
            [](const ApiReply&) {}, [](const HttpError&) {});
}

void ViewController::loadExerciseData() {
    header_->loadView()->hidden();
    std::weak_ptr<ViewController> weak = sharedSelf();
    ApiCall("get_home_suggest")
        .indicatorOn(header_)
        .send(
            [weak](const Value& data) {
                auto home = weak.lock();
                const Value suggests = data["suggests"];
                if (home && suggests.isArray() && !suggests.items().empty()) home->header_->build(suggests);
            },
            [](const ApiReply&) {},
            [weak](const HttpError&) {
                auto home = weak.lock();
                if (!home) return;
                BannerRoute(home).showError(ApiCall::kNoNetwork);
                home->header_->loadView()->notNetWork();
            });
}

void ViewController::loadUserInfo() {
    userInfo_ = AppUtils::getConfigureWithName(RecordStore::kUserInfo);
    projects_ = Value::array();
    if (tableView_) tableView_->reloadSections({Projects}, TableViewRowAnimation::None);
    loadSuitTestData();
    std::weak_ptr<ViewController> weak = sharedSelf();
    ApiCall("get_userinfo", Value::dictionary({{"mobile_model", AppUtils::getDevices()}}))
        .send(
            [weak](const Value& data) {
                auto home = weak.lock();
                if (!home) return;
                home->userInfo_ = data;
                AppUtils::setConfigure(RecordStore::kUserInfo, data);
            },
            [](const ApiReply&) {}, [](const HttpError&) {});
}

void ViewController::updateData() {
    projects_ = Value::array();
    getData();
    if (tableView_) tableView_->reloadData();
    header_->clear();
    loadExerciseData();
    loadMainData();
    loadSuitTestData();
}

void ViewController::reloadData() { updateData(); }

void ViewController::showLeftView() { AppUtils::showLeftView(); }

void ViewController::accessShare() {
    auto share = ScreenRegistry::shared().makeScreen(
        "ShareViewController", Value::dictionary({{"userInfo", AppUtils::sharedAppUtils().baseUserInfo()}}));
    if (share) push(share);
}

void ViewController::pf() {
    auto prompt = std::make_shared<ScoreView>();
    prompt->setShowContent(AppUtils::getConfigureWithName(RecordStore::kBaseData)["placeholder_text"]);
    Popup::shared()->show(prompt, true);
}

void ViewController::tcNotify() {
    const Value baseData = AppUtils::getConfigureWithName(RecordStore::kBaseData);
    auto page = std::make_shared<GuideDetailViewController>();
    page->setContent(shown(baseData["webview_url"]["feedback"]) +
                     "?uid=" + shown(AppUtils::sharedAppUtils().baseUserInfo()["uid"]));
    page->setBounces(true);
    push(page);
}

void ViewController::push(const std::shared_ptr<::ViewController>& screen) {
    screen->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void ViewController::exerAction(const std::shared_ptr<Button>& button) {
    if (!tableView_) return;
    const auto row = PointRowCell::rowOfButton(*tableView_, *button);
    if (!row || row->section != Chapters) return;
    PracticeOpener::startExercise(shared_from_this(), "zxlx", shown(chapters()[row->row]["id"]));
}

void ViewController::chooseBookAction(int index) {
    const Value project = projects_[index];
    if (project.isMissing()) return;
    if (auto screen = ScreenRegistry::shared().makeScreen("SuitTestVC", Value::dictionary({{"dataDic", project}})))
        push(screen);
}

void ViewController::openChapter(int row) {
    const Value chapter = chapters()[row];
    const Value statistics = PointRowLayout::subjectPoints(progressList_, userInfo_["subject"]);
    auto page = std::make_shared<DetailViewController>(DetailPageModel::inputsFor(chapter, statistics, storedChapters_),
                                                       userInfo_);
    page->setSetNavStyle(true);
    push(page);
}

int ViewController::numberOfRows(TableView&, int section) {
    switch (section) {
    case Projects: return projects_.items().empty() ? 0 : 1;
    case Chapters: return static_cast<int>(chapters().count());
    default: return 3;
    }
}

std::optional<double> ViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    switch (indexPath.section) {
    case Projects: return projects_.items().empty() ? 0 : kProjectRowHeight;
    case Chapters:
        return PointRowLayout::rowHeight(chapters()[indexPath.row]["n"], screenWidth(), TextMeasurer::shared());
    default: return kBookRowHeight;
    }
}

std::optional<double> ViewController::heightForHeader(TableView&, int section) {
    return section == Projects ? 0.01 : kSectionHeaderHeight;
}

std::shared_ptr<View> ViewController::viewForHeader(TableView&, int section) {
    if (section == Projects) return nullptr;
    const double width = screenWidth();
    auto header = std::make_shared<View>(Rect(0, 0, width, kSectionHeaderHeight));
    header->setBackgroundColor(TableView::groupedBackgroundColor());
    auto band = std::make_shared<View>(Rect(0, 15, width, 40));
    band->setBackgroundColor(Color::white());
    auto title = std::make_shared<Label>(Rect(15, 0, width - 30, 40));
    title->setText(section == Chapters ? "章节练习" : "巩固练习");
    title->setFont(Font::system(15));
    title->setTextColor(ThemeLook::colour("fontcolor_13"));
    band->addSubview(title);
    auto line = std::make_shared<View>(Rect(0, 39.5, width, 0.5));
    line->setBackgroundColor(ThemeLook::colour("color_4", Color::lightGray()));
    band->addSubview(line);
    header->addSubview(band);
    return header;
}

std::shared_ptr<TableViewCell> ViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    if (indexPath.section == Projects) return projectRow(table);
    if (indexPath.section == Books) return bookRow(table, indexPath.row);
    auto cell = HomeCell::cellWithTableView(table);
    if (!cell->delegate()) cell->setDelegate(std::dynamic_pointer_cast<ExerDelegate>(shared_from_this()));
    cell->setUserInfoDic(userInfo_);
    cell->setPercentArray(progressList_);
    cell->setDataDic(chapters()[indexPath.row]);
    return cell;
}

std::shared_ptr<TableViewCell> ViewController::projectRow(TableView&) {
    const double width = screenWidth();
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "booktype1");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    auto row = std::make_shared<ScrollView>(Rect(0, 0, width, kProjectRowHeight));
    row->setShowsHorizontalScrollIndicator(false);
    row->setShowsVerticalScrollIndicator(false);
    row->setDelegate(std::dynamic_pointer_cast<ScrollViewDelegate>(shared_from_this()));
    std::weak_ptr<ViewController> weak = sharedSelf();
    int index = 0;
    for (const Value& project : projects_.items()) {
        const double x = 90.0 * index;
        auto cover = std::make_shared<ImageView>(Rect(30 + x, 10, 60, 60));
        const std::string url = shown(project["img"]["url"]);
        if (!url.empty()) cover->setImageWithURL(url);
        row->addSubview(cover);
        auto title = std::make_shared<Label>(Rect(20 + x, 73, 80, 20));
        title->setText(shown(project["stitle"]));
        title->setFont(Font::system(13));
        title->setTextColor(ThemeLook::colour("fontcolor_3"));
        title->setTextAlignment(TextAlignment::Center);
        row->addSubview(title);
        auto button = std::make_shared<Button>(Rect(20 + x, 0, 80, 90));
        button->setTag(index);
        button->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>& control) {
            if (auto home = weak.lock()) home->chooseBookAction(control->tag());
        });
        row->addSubview(button);
        ++index;
    }
    row->setContentSize(Size{90.0 * index + 30, kProjectRowHeight});
    row->setContentOffset(Point{projectOffset_, 0});
    cell->contentView()->addSubview(row);
    return cell;
}

std::shared_ptr<TableViewCell> ViewController::bookRow(TableView& table, int row) {
    auto cell = table.dequeueReusableCell("hhcell");
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "hhcell");
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        auto title = std::make_shared<Label>(Rect(15, 0, 150, kBookRowHeight));
        title->setFont(Font::system(15));
        title->setTextColor(ThemeLook::colour("fontcolor_3"));
        title->setTag(1);
        cell->contentView()->addSubview(title);
        auto line = std::make_shared<View>(Rect(0, kBookRowHeight - 0.5, screenWidth(), 0.5));
        line->setBackgroundColor(ThemeLook::colour("color_4", Color::lightGray()));
        cell->contentView()->addSubview(line);
        cell->detailTextLabel()->setFont(Font::system(14));
        cell->detailTextLabel()->setTextColor(ThemeLook::colour("fontcolor_13"));
    }
    const Book& book = kBooks[row];
    for (const auto& part : cell->contentView()->subviews()) {
        if (auto title = std::dynamic_pointer_cast<Label>(part); title && title->tag() == 1) title->setText(book.title);
    }
    const std::string& count = row == 0 ? wrongs_ : row == 1 ? collects_ : notes_;
    cell->detailTextLabel()->setText(count + book.unit);
    return cell;
}

void ViewController::didSelectRow(TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    if (indexPath.section == Chapters) {
        openChapter(indexPath.row);
    } else if (indexPath.section == Books) {
        const char* name = kBooks[indexPath.row].screen;
        auto screen = ScreenRegistry::shared().makeScreen(name);
        if (!screen) screen = std::make_shared<PlaceholderViewController>(name, Value::dictionary());
        push(screen);
    }
}

void ViewController::scrollViewDidScroll(ScrollView& scrollView) {
    if (&scrollView == tableView_.get()) {
        backdrop_->setFrame(Rect(0, 0, screenWidth(), kBackdropRest - scrollView.contentOffset().y));
    } else {
        // The project row keeps its place when it is rebuilt.
        projectOffset_ = scrollView.contentOffset().x;
    }
}

}  // namespace home
