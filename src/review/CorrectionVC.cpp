/*
 * Builds the report form in viewDidLoad: a scroll view holding the description text view on its
 * top half and the type chooser below it. The chooser is laid out by CorrectionForm from the
 * common information. A tap flips a button's selection and the form's chosen keys together. A
 * keyboard notification moves the description and the chooser to the places CorrectionForm
 * computes, and hiddenKeyBoard animates them back to halves of the scroll height. submitAction
 * checks the form before sending. Observers and button targets hold the screen weakly, but the
 * reply handler holds it strongly.
 */
#include "review/CorrectionVC.h"

#include "core/RecordStore.h"
#include "core/ApiCall.h"
#include "core/Theme.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "review/TiWenTextView.h"
#include "platform/UsingPlatform.h"

namespace {

const Color kFormBackground = Color::fromHex(0xf4f5f6);

}  // namespace

std::shared_ptr<CorrectionVC> CorrectionVC::create(const Value& inputs) {
    auto screen = std::make_shared<CorrectionVC>();
    screen->setQid(inputs["qid"].shownText());
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

CorrectionVC::~CorrectionVC() = default;

std::shared_ptr<CorrectionVC> CorrectionVC::sharedSelf() { return self<CorrectionVC>(); }

std::shared_ptr<Button> CorrectionVC::typeButton(int key) const {
    const auto found = buttons_.find(key);
    return found == buttons_.end() ? nullptr : found->second;
}

void CorrectionVC::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    setTitle("错题举报");
    view()->setBackgroundColor(kFormBackground);
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
    setChangeStatus(true);
    // The observer captures a weak pointer, so a notification after the screen is gone does
    // nothing; keyboardToken_ keeps the registration for the screen's lifetime.
    std::weak_ptr<CorrectionVC> weak = sharedSelf();
    keyboardToken_ = NotificationCenter::defaultCenter().addObserver(
        KeyboardNotifications::didShow, [weak](const Notification& notification) {
            if (auto self = weak.lock()) self->keyboardWasShown(KeyboardNotifications::frameEnd(notification).height());
        });

    auto submit = std::make_shared<Button>(Rect(0, 0, 50, 40));
    submit->setTitle("提交");
    submit->titleLabel()->setFont(Font::system(16));
    submit->setTitleColor(Theme::colour(Theme::fontcolor_1));
    submit->setContentHorizontalAlignment(ContentHorizontalAlignment::Right);
    submit->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &CorrectionVC::submitAction));
    navigationItem()->setRightBarButtonItem(BarButtonItem::withCustomView(submit));

    // v is the view's width, and h is the main screen's height less 64; half of h is the
    // description's height and the chooser's resting y.
    const double v = view()->bounds().width();
    const double h = Screen::main().bounds().height() - 64;
    scroll_ = std::make_shared<ScrollView>(Rect(0, 0, v, h));
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(sharedSelf()));
    // One point taller than itself, so it can always be dragged, which gives the keyboard up.
    scroll_->setContentSize(Size{0, h + 1});

    contentView_ = TiWenTextView::create(Rect(0, 0, v, h / 2));
    contentView_->setBackgroundColor(Color::white());
    contentView_->setFont(Font::system(16));
    contentView_->setPlaceholder(kHint);
    scroll_->addSubview(contentView_);
    // showItemView reads scroll_'s frame, so it must run after scroll_ is made.
    showItemView();
    view()->addSubview(scroll_);
}

void CorrectionVC::showItemView() {
    const double v = view()->bounds().width();
    // Starts 0 high at half the scroll height; its height is set once the chooser is laid out.
    itemView_ = std::make_shared<View>(Rect(0, scroll_->frame().height() / 2, v, 0));
    itemView_->setBackgroundColor(Color::white());
    std::weak_ptr<CorrectionVC> weak = sharedSelf();
    // Tapping the chooser's background, outside the buttons, gives the keyboard up.
    itemView_->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>(bindWeak(this, &CorrectionVC::hiddenKeyBoard)));
    auto heading = std::make_shared<Label>(Rect(0, 0, v, CorrectionForm::kHeadingHeight));
    heading->setText("   请选择错误类型");
    heading->setFont(Font::system(13));
    heading->setTextColor(Theme::colour(Theme::fontcolor_3));
    heading->setBackgroundColor(kFormBackground);
    itemView_->addSubview(heading);

    // Laid out against the main screen's width, not the view's.
    const CorrectionForm::Chooser chooser = CorrectionForm::layOut(
        RecordStore::shared().baseData()["correction_type"], TextMeasurer::shared(), Screen::main().bounds().width());
    for (const CorrectionForm::TypeButton& type : chooser.buttons) {
        auto button = std::make_shared<Button>(type.frame);
        button->setTitle(type.title);
        button->titleLabel()->setFont(Font::system(CorrectionForm::kFontSize));
        button->setTitleColor(Theme::colour(Theme::fontcolor_1));
        button->setBackgroundImage(Image::withColor(Theme::colour(Theme::fontcolor_7)), ControlState::Normal);
        button->setBackgroundImage(Image::withColor(Theme::colour(Theme::bgcolor_2)), ControlState::Selected);
        button->setCornerRadius(13);
        button->setClipsToBounds(true);
        // The key rides on the tag, and itemAction reads it back to toggle the form.
        button->setTag(type.key);
        button->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>& control) {
            if (auto self = weak.lock()) self->itemAction(std::static_pointer_cast<Button>(control));
        });
        // With a duplicate key, the map keeps the last button while both stay on screen.
        buttons_[type.key] = button;
        itemView_->addSubview(button);
    }
    // Kept for keyboardWasShown, which places the chooser from this height.
    chooserHeight_ = chooser.height;
    Rect frame = itemView_->frame();
    itemView_->setFrame(Rect(frame.x(), frame.y(), frame.width(), chooserHeight_));
    scroll_->addSubview(itemView_);
}

// The description takes focus once the screen is up and drops it before leaving, so the keyboard
// goes with the screen.
void CorrectionVC::viewDidAppear(bool) { contentView_->becomeFirstResponder(); }

void CorrectionVC::viewWillDisappear(bool) { contentView_->resignFirstResponder(); }

// Puts back the default status bar style that viewDidLoad changed.
void CorrectionVC::viewDidDisappear(bool) { Application::shared().setStatusBarStyle(StatusBarStyle::Default, true); }

void CorrectionVC::scrollViewWillBeginDragging(ScrollView&) { hiddenKeyBoard(); }

void CorrectionVC::itemAction(const std::shared_ptr<Button>& button) {
    // Button and form both start unchosen and every tap flips both, so they stay in step.
    button->setSelected(!button->isSelected());
    form_.toggle(button->tag());
}

void CorrectionVC::keyboardWasShown(double keyboardHeight) {
    const CorrectionForm::KeyboardPlaces places =
        CorrectionForm::keyboardShown(Screen::main().bounds().height(), keyboardHeight, chooserHeight_);
    auto content = contentView_;
    auto item = itemView_;
    const double v = view()->bounds().width();
    View::animate(kMoveDuration, [content, item, places, v] {
        content->setFrame(Rect(content->frame().x(), content->frame().y(), v, places.contentHeight));
        item->setFrame(Rect(item->frame().x(), places.chooserY, item->frame().width(), item->frame().height()));
    });
}

void CorrectionVC::hiddenKeyBoard() {
    // Does nothing unless the description has focus, so drags and taps with the keyboard already
    // down do not animate.
    if (!contentView_->isFirstResponder()) return;
    contentView_->resignFirstResponder();
    auto content = contentView_;
    auto item = itemView_;
    // Restores the layout viewDidLoad made: the description half the scroll height, with the
    // chooser at that y.
    const double half = scroll_->frame().height() / 2;
    View::animate(kMoveDuration, [content, item, half] {
        content->setFrame(Rect(content->frame().x(), content->frame().y(), content->frame().width(), half));
        item->setFrame(Rect(item->frame().x(), half, item->frame().width(), item->frame().height()));
    });
}

void CorrectionVC::submitAction() {
    const std::string content = contentView_->text();
    const std::string type = form_.typeText();
    // When refused, only a message shows and the form keeps what was filled in.
    if (!CorrectionForm::canSubmit(content, type)) {
        showErrorMessageWithString("请描述错误或选择错误类型");
        return;
    }
    hiddenKeyBoard();
    auto self = sharedSelf();
    // The progress indicator goes on the tab bar controller's view, or on nothing without one.
    auto tabs = tabBarController();
    // Sends the qid, the description as typed, and the keys joined in the order chosen, such as
    // "3,1".
    ApiCall(kFunction, Value::dictionary({{"qid", qid_}, {"content", content}, {"type", type}}))
        .forScreen(self)
        .indicatorOn(tabs ? tabs->view() : nullptr)
        .send([self](const Value&) {
            // This handler holds the screen strongly; it thanks the user and pops the screen.
            self->showSuccessMessageWithString("提交成功,感谢您的反馈");
            self->pop();
        });
}
