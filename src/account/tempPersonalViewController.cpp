/*
 * Runs the personal centre screen. PersonalCentreModel holds the record, the rows and each row's
 * action. This screen draws them into a grouped table under a PersonalHeaderView. The screen is
 * its own table data source, table delegate and image picker delegate, using the shared pointer
 * from sharedSelf(). get_userinfo replies, update_userinfo saves, exam date picks, photo uploads
 * and the two notifications all feed the model and then redraw(). Callbacks from views, alerts,
 * pickers and timers hold the screen weakly. The network reply handlers hold it strongly until the
 * reply arrives. Logging out dismisses the whole tab bar.
 */
#include "account/tempPersonalViewController.h"

#include "account/AccountViews.h"
#include "account/PersonalHeaderView.h"
#include "account/PhotoUpload.h"
#include "core/RecordLoads.h"
#include "core/AppDelegate.h"
#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/DateView.h"
#include "core/GuideDetailViewController.h"
#include "core/ScreenRegistry.h"
#include "core/Theme.h"
#include "core/UserRecordUpdate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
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

// The table's height is the screen height less 63 and the 49 of the tab bar. On a 568-point screen
// that is 456.
constexpr double kNavigationAndStatusHeight = 63;
constexpr double kTabBarHeight = 49;
constexpr double kRowHeight = 44;
// Every section header is kept at 0.1 points through heightForHeader().
constexpr double kHiddenHeaderHeight = 0.1;
// The badge goes on the third tab's stack, and only if the tab bar has at least three tabs.
constexpr int kGuidesTabIndex = 2;

using AccountViews::clearLabel;

}  // namespace

tempPersonalViewController::tempPersonalViewController() = default;
tempPersonalViewController::~tempPersonalViewController() = default;

std::shared_ptr<tempPersonalViewController> tempPersonalViewController::sharedSelf() {
    return self<tempPersonalViewController>();
}

void tempPersonalViewController::viewDidLoad() {
    setTitle(kTitle);
    view()->setBackgroundColor(Color::white());
    // The table does not exist yet, so this first call only reads the stored record; redraw()
    // returns early.
    setListData();

    const double width = view()->frame().width();
    tableView_ = std::make_shared<TableView>(
        Rect(0, 0, width, Screen::main().bounds().height() - kNavigationAndStatusHeight - kTabBarHeight),
        TableViewStyle::Grouped);
    // The table's data source and delegate are this same shared object.
    const std::shared_ptr<tempPersonalViewController> self = sharedSelf();
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setTableFooterView(std::make_shared<View>());
    headView_ = PersonalHeaderView::create(width);
    // The header's nickname and photo taps reach the screen through weak bindings, so the header
    // does not keep the screen alive.
    headView_->onNickname = bindWeak(this, &tempPersonalViewController::modifyUserName);
    headView_->onPhoto = bindWeak(this, &tempPersonalViewController::modifyHeaderAction);
    headView_->update(userInfo());
    tableView_->setTableHeaderView(headView_);
    view()->addSubview(tableView_);
    const std::shared_ptr<AppDelegate> delegate = AppDelegate::shared();
    // Upload settings come from the app delegate when one exists, and are otherwise loaded afresh.
    photoUpload_ = std::make_unique<PhotoUpload>(delegate ? delegate->settings() : AppSettings::load());

    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The two tokens are kept as members. "reloaduser" triggers a server refresh, and the
    // old-login notice re-reads the stored record.
    reloadObserver_ =
        center.addObserver(AppNotifications::kReloadUser, bindWeak(this, &tempPersonalViewController::loadUserInfo));
    oldLoginObserver_ =
        center.addObserver(AppNotifications::kOldLogin, bindWeak(this, &tempPersonalViewController::setListData));
}

void tempPersonalViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The banner route is rebuilt on each appearance, bound to this screen.
    banners_ = BannerRoute(shared_from_this());
}

void tempPersonalViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Each appearance sends a fresh get_userinfo.
    loadUserInfo();
}

void tempPersonalViewController::setListData() {
    model_.readStored();
    redraw();
}

void tempPersonalViewController::redraw(bool header) {
    // Nothing is drawn before viewDidLoad() has made the table.
    if (!tableView_) return;
    if (header) {
        headView_->update(model_.record());
        // The header view is set again after its update, not only refreshed.
        tableView_->setTableHeaderView(headView_);
    }
    tableView_->reloadData();
}

void tempPersonalViewController::setGuidesBadge(const std::string& badge) {
    const std::shared_ptr<TabBarController> tabs = tabBarController();
    if (!tabs) return;
    const auto& stacks = tabs->viewControllers();
    if (stacks.size() > kGuidesTabIndex) stacks[kGuidesTabIndex]->tabBarItem()->setBadgeValue(badge);
}

void tempPersonalViewController::loadUserInfo() {
    const std::shared_ptr<tempPersonalViewController> self = sharedSelf();
    // The success handler holds the screen strongly until the reply. The model reports a badge
    // only when there is one to set.
    RecordLoads::loadUserInfo(
        [self](const Value& record) {
            const std::optional<std::string> badge = self->model_.refreshed(record);
            self->redraw();
            if (badge) self->setGuidesBadge(*badge);
        },
        [](const ApiReply&) {},  // a refused refresh leaves the shown record as it is, silently
        nullptr, [self](ApiCall& call) { call.forScreen(self); });
}

void tempPersonalViewController::updateUserInfoWithDictionary(const Value& changes) {
    const std::shared_ptr<tempPersonalViewController> self = sharedSelf();
    // One handler shows the error banner for both kinds of failure that send() reports.
    auto notSaved = [self](const std::string& text) { self->banners_.showError(text); };
    UserRecordUpdate(changes).recordOnly().send(
        [self, changes](const UserRecordUpdate::Saved& saved) {
            // The model decides whether the header needs redrawing and which banner text to show.
            const PersonalCentreModel::SaveShown shown = self->model_.saved(changes, saved.record);
            self->redraw(shown.redrawsHeader);
            self->banners_.showSuccess(shown.banner);
        },
        notSaved, notSaved);
}

int tempPersonalViewController::numberOfSections(TableView&) { return static_cast<int>(rows().sections().size()); }

int tempPersonalViewController::numberOfRows(TableView&, int section) {
    // at() throws on a section the model's rows do not have.
    return static_cast<int>(rows().sections().at(section).size());
}

std::shared_ptr<TableViewCell> tempPersonalViewController::cellForRow(TableView&, const IndexPath& indexPath) {
    // Built fresh each time, so a row never shows two titles after reloads.
    const PersonalCentreRow& row = rows().sections().at(indexPath.section).at(indexPath.row);
    auto cell = std::make_shared<TableViewCell>();
    const double width = view()->frame().width();
    // Rows in the last section are a single centred title, with no icon, value or disclosure
    // arrow.
    if (indexPath.section == PersonalCentreRows::kLastSection) {
        auto label = clearLabel(Rect(0, 0, width, kRowHeight), 17, Theme::colourIfSet(Theme::bgcolor_1));
        label->setTextAlignment(TextAlignment::Center);
        label->setText(row.title);
        cell->contentView()->addSubview(label);
        return cell;
    }
    auto icon = std::make_shared<ImageView>(Rect(15, 13, 18, 18));
    icon->setImage(Image::named(row.icon));
    cell->contentView()->addSubview(icon);
    // Title and value are placed from the width. At 320 points the title spans 40–120 and the
    // value 120–285, which leaves 35 points at the right for the arrow.
    auto title = clearLabel(Rect(40, 0, width - 240, kRowHeight), 15, Theme::colourIfSet(Theme::fontcolor_3));
    title->setText(row.title);
    cell->contentView()->addSubview(title);
    auto value = clearLabel(Rect(width - 200, 0, 165, kRowHeight), 14, Theme::colourIfSet(Theme::fontcolor_4));
    value->setTextAlignment(TextAlignment::Right);
    value->setText(rows().value(row.title));
    cell->contentView()->addSubview(value);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

// All sections share this header height.
std::optional<double> tempPersonalViewController::heightForHeader(TableView&, int) { return kHiddenHeaderHeight; }

std::optional<double> tempPersonalViewController::heightForFooter(TableView&, int section) {
    return rows().footerHeight(section);
}

std::shared_ptr<View> tempPersonalViewController::viewForFooter(TableView&, int section) {
    // A footer view is built only for a section whose footer height equals the guest footer
    // height; other sections get none.
    if (rows().footerHeight(section) != PersonalCentreRows::kGuestFooterHeight) return nullptr;
    const double width = view()->frame().width();
    auto footer = std::make_shared<View>(Rect(0, 0, width, PersonalCentreRows::kGuestFooterHeight));
    // A nullopt colour is passed for the background, so no fill is set.
    footer->setBackgroundColor(std::nullopt);
    auto hint = clearLabel(Rect(0, 0, width, 30), 15, Theme::colourIfSet(Theme::fontcolor_7));
    hint->setTextAlignment(TextAlignment::Center);
    hint->setText(PersonalCentreModel::guestHint());
    footer->addSubview(hint);
    return footer;
}

void tempPersonalViewController::didSelectRow(TableView& tableView, const IndexPath& indexPath) {
    const std::string title = rows().sections().at(indexPath.section).at(indexPath.row).title;
    // The row's title alone picks its action from the model.
    const PersonalCentreModel::RowAction action = model_.rowAction(title);
    using Kind = PersonalCentreModel::RowAction::Kind;
    switch (action.kind) {
    case Kind::Open:
        // The feedback row is shown as a guide detail page with the "content" input as its text,
        // not through the registry.
        if (action.screen == PersonalCentreModel::kFeedbackScreen) {
            auto page = std::make_shared<GuideDetailViewController>();
            page->setContent(action.inputs["content"].serverText());
            page->setBounces(true);
            push(page);
        } else {
            open(action.screen, action.inputs);
        }
        break;
    case Kind::ChooseExamDate: chooseExamDate(); break;
    case Kind::ConfirmLogout: confirmLogout(); break;
    case Kind::Nothing: break;
    }
    // The row is deselected after every kind of action, including Nothing.
    tableView.deselectRow(indexPath, true);
}

void tempPersonalViewController::open(const std::string& name, const Value& inputs) {
    // A name the registry cannot make opens nothing.
    std::shared_ptr<ViewController> screen = ScreenRegistry::shared().makeScreen(name, inputs);
    if (!screen) return;
    push(screen);
}

void tempPersonalViewController::push(const std::shared_ptr<ViewController>& screen) {
    // Pushed screens hide the tab bar.
    screen->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void tempPersonalViewController::modifyUserName() { open("ModifyNameVC", model_.nicknameInputs()); }

void tempPersonalViewController::chooseExamDate() {
    // The date panel opens at the model's exam schedule. A picked day is saved as an exam date
    // change through updateUserInfoWithDictionary().
    auto panel = std::make_shared<DateView>(Rect(0, 0, DateView::kWidth, DateView::kHeight));
    panel->setCurrenDate(model_.examSchedule());
    std::weak_ptr<tempPersonalViewController> weak = sharedSelf();
    panel->setDateBlock([weak](const std::string& day) {
        if (auto self = weak.lock()) self->updateUserInfoWithDictionary(PersonalCentreModel::examDateChange(day));
    });
    Popup::shared()->show(panel, true);
}

void tempPersonalViewController::confirmLogout() {
    auto alert = std::make_shared<AlertView>("提示", "是否退出登录", "取消", std::vector<std::string>{"确定"});
    std::weak_ptr<tempPersonalViewController> weak = sharedSelf();
    // Index 0 is the cancel button, so only index 1, the single other button, logs out.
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
        .send([self](const Value& record) {
            PersonalCentreModel::loggedOut(record);
            if (auto tabs = self->tabBarController()) tabs->dismissViewController(true);
        });
}

void tempPersonalViewController::modifyHeaderAction() {
    const bool camera = ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera);
    std::vector<std::string> buttons{kAlbumButton};
    if (camera) buttons.emplace_back(kCameraButton);
    auto sheet = std::make_shared<ActionSheet>("", "取消", "", buttons);
    // The tag is 1 when the sheet offers the camera and 2 when it does not.
    sheet->setTag(camera ? 1 : 2);
    std::weak_ptr<tempPersonalViewController> weak = sharedSelf();
    sheet->on_click = [weak, camera](int index) {
        auto self = weak.lock();
        if (!self) return;
        // The other buttons come first, in order; the cancel button is last.
        if (index == 0) self->personalDataOpenAlbum();
        // Without a camera, index 1 is the cancel button, so the camera check keeps it from
        // opening anything.
        if (index == 1 && camera) self->personalDataOpenCamera();
    };
    sheet->showInView(view());
}

void tempPersonalViewController::personalDataOpenAlbum() { openPicker(true); }

void tempPersonalViewController::personalDataOpenCamera() { openPicker(false); }

void tempPersonalViewController::openPicker(bool album) {
    // The source chosen last is kept, and isOpenAlbum() reports it.
    isOpenAlbum_ = album;
    auto picker = ImagePickerController::create(album ? ImagePickerController::SourceType::PhotoLibrary
                                                      : ImagePickerController::SourceType::Camera);
    if (!album) {
        // The camera opens on the front lens, in photo mode.
        picker->setCameraCaptureMode(ImagePickerController::CaptureMode::Photo);
        picker->setCameraDevice(ImagePickerController::CameraDevice::Front);
    }
    // With editing allowed, the reply can carry the cropped picture that didFinishPickingMedia()
    // prefers.
    picker->setAllowsEditing(true);
    picker->setDelegate(sharedSelf());
    if (album) {
        // The library wears the app's bar, on its first screen and each one it shows later; the camera
        // keeps the platform's look.
        std::weak_ptr<NavigationController> weakPicker = picker;
        // The styling closure holds the picker weakly, so storing it in the picker's own callback
        // makes no cycle.
        auto style = [weakPicker] {
            auto shown = weakPicker.lock();
            if (!shown) return;
            Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, false);
            const auto& bar = shown->navigationBar();
            bar->setTranslucent(false);
            bar->setTintColor(Color::white());
            bar->setTitleTextAttributes(std::nullopt, Theme::colourIfSet(Theme::fontcolor_1));
            bar->setBackgroundImage(Image::withColor(Theme::colour(Theme::bgcolor_1, Color::white())));
            bar->setShadowImage(Image::named("showdownbg"));
        };
        // The bar is styled once now and again before each screen the picker shows.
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
    // The upload waits kUploadDelay after the dismissal starts, and runs only if the screen still
    // exists.
    after(kUploadDelay, bindWeak(this, [image](tempPersonalViewController& self) { self.upLoadObject(image); }));
}

void tempPersonalViewController::didCancel(ImagePickerController& picker) { picker.dismissViewController(true); }

void tempPersonalViewController::upLoadObject(const std::shared_ptr<Image>& image) {
    std::weak_ptr<tempPersonalViewController> weak = sharedSelf();
    // The uploaded picture's address is saved as the record's `img` through the usual update,
    // which redraws and shows the banner.
    photoUpload_->upload(*image, [weak](const std::string& address) {
        if (auto self = weak.lock()) self->updateUserInfoWithDictionary(Value::dictionary({{"img", address}}));
    });
}
