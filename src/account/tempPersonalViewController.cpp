#include "account/tempPersonalViewController.h"

#include "account/AccountViews.h"
#include "account/PersonalHeaderView.h"
#include "account/PhotoUpload.h"
#include "core/AppDelegate.h"
#include "core/ApiCall.h"
#include "core/ChildTwoViewController.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "core/DateView.h"
#include "core/GuideDetailViewController.h"
#include "core/PlaceholderViewController.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/PushClient.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kNavigationAndStatusHeight = 63;
constexpr double kTabBarHeight = 49;
constexpr double kRowHeight = 44;
constexpr double kHiddenHeaderHeight = 0.1;
constexpr int kGuidesTabIndex = 2;

using AccountViews::clearLabel;
using AccountViews::serverText;

}  // namespace

tempPersonalViewController::tempPersonalViewController() = default;
tempPersonalViewController::~tempPersonalViewController() = default;

std::shared_ptr<tempPersonalViewController> tempPersonalViewController::sharedSelf() {
    return std::static_pointer_cast<tempPersonalViewController>(shared_from_this());
}

void tempPersonalViewController::viewDidLoad() {
    setTitle(kTitle);
    view()->setBackgroundColor(Color::white());
    setListData();

    const double width = view()->frame().width();
    tableView_ = std::make_shared<TableView>(
        Rect(0, 0, width, Screen::main().bounds().height() - kNavigationAndStatusHeight - kTabBarHeight),
        TableViewStyle::Grouped);
    const std::shared_ptr<tempPersonalViewController> self = sharedSelf();
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setTableFooterView(std::make_shared<View>());
    headView_ = PersonalHeaderView::create(width);
    std::weak_ptr<tempPersonalViewController> weak = self;
    headView_->onNickname = [weak] {
        if (auto screen = weak.lock()) screen->modifyUserName();
    };
    headView_->onPhoto = [weak] {
        if (auto screen = weak.lock()) screen->modifyHeaderAction();
    };
    headView_->update(userInfo());
    tableView_->setTableHeaderView(headView_);
    view()->addSubview(tableView_);
    const std::shared_ptr<AppDelegate> delegate = AppDelegate::shared();
    photoUpload_ = std::make_unique<PhotoUpload>(delegate ? delegate->settings() : AppSettings::load());

    NotificationCenter& center = NotificationCenter::defaultCenter();
    reloadObserver_ = center.addObserver(AppNotifications::kReloadUser, [weak](const Notification&) {
        if (auto screen = weak.lock()) screen->loadUserInfo();
    });
    oldLoginObserver_ = center.addObserver(AppNotifications::kOldLogin, [weak](const Notification&) {
        if (auto screen = weak.lock()) screen->setListData();
    });
}

void tempPersonalViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    banners_ = BannerRoute(shared_from_this());
}

void tempPersonalViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    loadUserInfo();
}

void tempPersonalViewController::setListData() { showRecord(AppUtils::getConfigureWithName(RecordStore::kUserInfo)); }

void tempPersonalViewController::showRecord(const Value& record) {
    rows_ = PersonalCentreRows(record);
    if (!tableView_) return;
    headView_->update(record);
    tableView_->setTableHeaderView(headView_);
    tableView_->reloadData();
}

void tempPersonalViewController::loadUserInfo() {
    const std::shared_ptr<tempPersonalViewController> self = sharedSelf();
    ApiCall("get_userinfo", Value::dictionary({{"mobile_model", AppUtils::getDevices()}}))
        .needsRecord()
        .forScreen(self)
        .send(
            [self](const Value& record) {
                self->showRecord(record);
                if (auto badge = PersonalCentreRows::guidesBadge(record); badge && self->tabBarController()) {
                    const auto& tabs = self->tabBarController()->viewControllers();
                    if (tabs.size() > kGuidesTabIndex) tabs[kGuidesTabIndex]->tabBarItem()->setBadgeValue(*badge);
                }
                AppUtils::setConfigure(RecordStore::kUserInfo, record);
            },
            [](const ApiReply&) {});  // a refused refresh leaves the shown record as it is, silently
}

void tempPersonalViewController::updateUserInfoWithDictionary(const Value& changes) {
    const std::shared_ptr<tempPersonalViewController> self = sharedSelf();
    const bool examDate = changes.contains("exam_schedule");
    ApiCall(ChildTwoViewController::kUpdateUserInfoFunction, changes.deepCopy())
        .needsRecord("userinfo")
        .forScreen(self)
        .send([self, examDate](const Value& data) {
            const Value record = data["userinfo"];
            AppUtils::setConfigure(RecordStore::kUserInfo, record);
            self->showRecord(record);
            self->banners_.showSuccess(examDate ? kExamDateSaved : kPhotoSaved);
        });
}

int tempPersonalViewController::numberOfSections(TableView&) { return static_cast<int>(rows_.sections().size()); }

int tempPersonalViewController::numberOfRows(TableView&, int section) {
    return static_cast<int>(rows_.sections().at(section).size());
}

std::shared_ptr<TableViewCell> tempPersonalViewController::cellForRow(TableView&, const IndexPath& indexPath) {
    // Built fresh each time, so a row never shows two titles after reloads.
    const PersonalCentreRow& row = rows_.sections().at(indexPath.section).at(indexPath.row);
    auto cell = std::make_shared<TableViewCell>();
    const double width = view()->frame().width();
    const ColorConfig& colors = ColorConfig::shared();
    if (indexPath.section == PersonalCentreRows::kLastSection) {
        auto label = clearLabel(Rect(0, 0, width, kRowHeight), 17, colors.bgcolor_1());
        label->setTextAlignment(TextAlignment::Center);
        label->setText(row.title);
        cell->contentView()->addSubview(label);
        return cell;
    }
    auto icon = std::make_shared<ImageView>(Rect(15, 13, 18, 18));
    icon->setImage(Image::named(row.icon));
    cell->contentView()->addSubview(icon);
    auto title = clearLabel(Rect(40, 0, width - 240, kRowHeight), 15, colors.fontcolor_3());
    title->setText(row.title);
    cell->contentView()->addSubview(title);
    auto value = clearLabel(Rect(width - 200, 0, 165, kRowHeight), 14, colors.fontcolor_4());
    value->setTextAlignment(TextAlignment::Right);
    value->setText(rows_.value(row.title));
    cell->contentView()->addSubview(value);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

std::optional<double> tempPersonalViewController::heightForHeader(TableView&, int) { return kHiddenHeaderHeight; }

std::optional<double> tempPersonalViewController::heightForFooter(TableView&, int section) {
    return rows_.footerHeight(section);
}

std::shared_ptr<View> tempPersonalViewController::viewForFooter(TableView&, int section) {
    if (rows_.footerHeight(section) != PersonalCentreRows::kGuestFooterHeight) return nullptr;
    const double width = view()->frame().width();
    auto footer = std::make_shared<View>(Rect(0, 0, width, PersonalCentreRows::kGuestFooterHeight));
    footer->setBackgroundColor(std::nullopt);
    auto hint = clearLabel(Rect(0, 0, width, 30), 15, ColorConfig::shared().fontcolor_7());
    hint->setTextAlignment(TextAlignment::Center);
    hint->setText(serverText(AppUtils::sharedAppUtils().baseDic()["placeholder_text"]["yk_wszl"]));
    footer->addSubview(hint);
    return footer;
}

void tempPersonalViewController::didSelectRow(TableView& tableView, const IndexPath& indexPath) {
    const std::string title = rows_.sections().at(indexPath.section).at(indexPath.row).title;
    rowTapped(title);
    tableView.deselectRow(indexPath, true);
}

void tempPersonalViewController::rowTapped(const std::string& title) {
    const Value& base = AppUtils::sharedAppUtils().baseUserInfo();
    using Rows = PersonalCentreRows;
    if (title == Rows::kDetails) open("PersonalDetailsVC");
    else if (title == Rows::kWrongs) open("MyWrongQuestVC");
    else if (title == Rows::kCollect) open("MyCollectVC");
    else if (title == Rows::kNotes) open("MyNotesVC");
    else if (title == Rows::kCity) open("ModifyCityVC");
    else if (title == Rows::kExam) open("ModifyExerciseVC", Value::dictionary({{"modifyType", 0}}));
    else if (title == Rows::kExamDate) chooseExamDate();
    else if (title == Rows::kSubject) open("ModifyExerciseVC", Value::dictionary({{"modifyType", 1}}));
    else if (title == Rows::kShare) open("ShareViewController", Value::dictionary({{"userInfo", base}}));
    else if (title == Rows::kAbout) open("AboutViewController", Value::dictionary({{"dataDic", base["about_us"]}}));
    else if (title == Rows::kComplete) {
        open("CompleteDataVC", Value::dictionary({{"hiddenLogin", !userInfo()["is_login"].boolValue()}}));
    } else if (title == Rows::kLogout) confirmLogout();
    else if (title == Rows::kFeedback) {
        auto page = std::make_shared<GuideDetailViewController>();
        page->setContent(serverText(AppUtils::sharedAppUtils().baseDic()["webview_url"]["feedback"]) +
                         "?uid=" + serverText(base["uid"]));
        page->setBounces(true);
        push(page);
    }
}

void tempPersonalViewController::open(const std::string& name, const Value& inputs) {
    std::shared_ptr<ViewController> screen = ScreenRegistry::shared().makeScreen(name, inputs);
    if (!screen) screen = std::make_shared<PlaceholderViewController>(name, inputs);
    push(screen);
}

void tempPersonalViewController::push(const std::shared_ptr<ViewController>& screen) {
    screen->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void tempPersonalViewController::modifyUserName() {
    open("ModifyNameVC", Value::dictionary({{"nickName", userInfo()["nickname"]}}));
}

void tempPersonalViewController::chooseExamDate() {
    auto panel = std::make_shared<DateView>(Rect(0, 0, DateView::kWidth, DateView::kHeight));
    panel->setCurrenDate(userInfo()["exam_schedule"]);
    std::weak_ptr<tempPersonalViewController> weak = sharedSelf();
    panel->setDateBlock([weak](const std::string& day) {
        if (auto self = weak.lock()) self->updateUserInfoWithDictionary(Value::dictionary({{"exam_schedule", day}}));
    });
    Popup::shared()->show(panel, true);
}

void tempPersonalViewController::confirmLogout() {
    auto alert = std::make_shared<AlertView>("提示", "是否退出登录", "取消", std::vector<std::string>{"确定"});
    std::weak_ptr<tempPersonalViewController> weak = sharedSelf();
    alert->on_click = [weak](int index) {
        if (auto self = weak.lock(); self && index == 1) self->loginOut();
    };
    alert->show();
}

void tempPersonalViewController::loginOut() {
    const std::shared_ptr<tempPersonalViewController> self = sharedSelf();
    const std::shared_ptr<TabBarController> tabs = tabBarController();
    // The device's new (blank) record is needed: without one the user stays signed in.
    ApiCall("unbind_user")
        .needsRecord()
        .forScreen(self)
        .indicatorOn(tabs ? tabs->view() : nullptr)
        .send([self](const Value& record) { self->loggedOut(record); });
}

void tempPersonalViewController::loggedOut(const Value& record) {
    AppUtils::setConfigure(RecordStore::kUserInfo, record);
    NotificationCenter::defaultCenter().post(AppNotifications::kShowLogin);
    AppUtils::sharedAppUtils().setChooseLocation(Value(""));
    AppUtils::removeConfigureWithName(RecordStore::kMycollect);
    AppUtils::removeConfigureWithName(RecordStore::kMywrong);
    if (auto tabs = tabBarController()) tabs->dismissViewController(true);
    PushClient::shared().setTagsAndAlias({}, "", AppUtils::tagsAliasHandler());
}

void tempPersonalViewController::modifyHeaderAction() {
    const bool camera = ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera);
    std::vector<std::string> buttons{kAlbumButton};
    if (camera) buttons.emplace_back(kCameraButton);
    auto sheet = std::make_shared<ActionSheet>("", "取消", "", buttons);
    sheet->setTag(camera ? 1 : 2);
    std::weak_ptr<tempPersonalViewController> weak = sharedSelf();
    sheet->on_click = [weak, camera](int index) {
        auto self = weak.lock();
        if (!self) return;
        // The other buttons come first, in order; the cancel button is last.
        if (index == 0) self->personalDataOpenAlbum();
        if (index == 1 && camera) self->personalDataOpenCamera();
    };
    sheet->showInView(view());
}

void tempPersonalViewController::personalDataOpenAlbum() { openPicker(true); }

void tempPersonalViewController::personalDataOpenCamera() { openPicker(false); }

void tempPersonalViewController::openPicker(bool album) {
    isOpenAlbum_ = album;
    auto picker = ImagePickerController::create(album ? ImagePickerController::SourceType::PhotoLibrary
                                                      : ImagePickerController::SourceType::Camera);
    if (!album) {
        picker->setCameraCaptureMode(ImagePickerController::CaptureMode::Photo);
        picker->setCameraDevice(ImagePickerController::CameraDevice::Front);
    }
    picker->setAllowsEditing(true);
    picker->setDelegate(sharedSelf());
    if (album) {
        // The library wears the app's bar, on its first screen and each one it shows later; the camera
        // keeps the platform's look.
        std::weak_ptr<NavigationController> weakPicker = picker;
        auto style = [weakPicker] {
            auto shown = weakPicker.lock();
            if (!shown) return;
            const ColorConfig& colors = ColorConfig::shared();
            Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, false);
            const auto& bar = shown->navigationBar();
            bar->setTranslucent(false);
            bar->setTintColor(Color::white());
            bar->setTitleTextAttributes(std::nullopt, colors.fontcolor_1());
            bar->setBackgroundImage(AppUtils::callImageWithColor(colors.bgcolor_1().value_or(Color::white())));
            bar->setShadowImage(Image::named("showdownbg"));
        };
        style();
        picker->on_willShowViewController = [style](const std::shared_ptr<ViewController>&, bool) { style(); };
    }
    presentViewController(picker, true);
}

void tempPersonalViewController::didFinishPickingMedia(ImagePickerController& picker, const MediaInfo& info) {
    picker.dismissViewController(true);
    // The cropped picture, else the original; with neither there is nothing to upload.
    std::shared_ptr<Image> image = info.editedImage ? info.editedImage : info.originalImage;
    if (!image) return;
    std::weak_ptr<tempPersonalViewController> weak = sharedSelf();
    RunLoop::main().after(kUploadDelay, [weak, image] {
        if (auto self = weak.lock()) self->upLoadObject(image);
    });
}

void tempPersonalViewController::didCancel(ImagePickerController& picker) { picker.dismissViewController(true); }

void tempPersonalViewController::upLoadObject(const std::shared_ptr<Image>& image) {
    std::weak_ptr<tempPersonalViewController> weak = sharedSelf();
    photoUpload_->upload(*image, [weak](const std::string& address) {
        if (auto self = weak.lock()) self->updateUserInfoWithDictionary(Value::dictionary({{"img", address}}));
    });
}
