/*
 * Builds the placeholder's four subviews once and lays them out around a fixed picture slot. It
 * switches between the empty state and the no-network state by removing every subview and adding
 * back only the ones that state needs. Showing forces an immediate layout. The retry button covers
 * the whole view and reaches loadData through its superview.
 */
#include "core/Theme.h"
#include "core/LoadView.h"

#include "core/AppUtils.h"
#include "core/ReLoadDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kNoNetworkMessage = "似乎已断开与互联网的连接";
constexpr const char* kRetryPrompt = "点击重试";

// A picture value naming a web address anywhere in it is downloaded; anything else is a bundle name.
bool isPictureURL(const std::string& picture) {
    return picture.find("http://") != std::string::npos || picture.find("https://") != std::string::npos;
}

std::shared_ptr<Label> makeLine() {
    auto label = std::make_shared<Label>();
    label->setFont(Font::system(14));
    label->setTextColor(Color::fromHex(0x808080));
    label->setTextAlignment(TextAlignment::Center);
    return label;
}

}  // namespace

LoadView::LoadView(Rect frame) : View(frame) {
    loadView();
    setBackgroundColor(std::nullopt);
    setHidden(true);
}

LoadView::~LoadView() = default;

void LoadView::loadView() {
    // showImageView_ is created last, so once it exists all four subviews do, and a second call
    // builds nothing.
    if (showImageView_) return;
    showMessage_ = makeLine();
    promptMessage_ = makeLine();
    promptMessage_->setText(kRetryPrompt);
    reloadBtn_ = std::make_shared<Button>(ButtonType::System);
    // The button is tappable only while it lies on this view, so its superview is the view to ask.
    reloadBtn_->addTarget(ControlEvent::TouchUpInside, [](const std::shared_ptr<Control>& sender) {
        if (auto view = std::dynamic_pointer_cast<LoadView>(sender->superview())) view->loadData();
    });
    showImageView_ = std::make_shared<ImageView>();
}

void LoadView::layoutSubviews() {
    const double width = bounds().width();
    const double height = bounds().height();
    // The picture keeps its place even when none is shown, so the message never moves.
    const Rect picture((width - kPictureSide) / 2, (height - kPictureSide) / 2 - 30, kPictureSide, kPictureSide);
    showImageView_->setFrame(picture);
    showMessage_->setFrame(Rect(0, picture.maxY() + 10, width, kLineHeight));
    promptMessage_->setFrame(Rect(0, showMessage_->frame().maxY(), width, kLineHeight));
    // The button spans the whole view, so a tap anywhere on the no-network state retries.
    reloadBtn_->setFrame(Rect(0, 0, width, height));
}

void LoadView::removeViews() {
    showImageView_->removeFromSuperview();
    showMessage_->removeFromSuperview();
    promptMessage_->removeFromSuperview();
    reloadBtn_->removeFromSuperview();
}

void LoadView::showNotifyWithMessage(const std::string& message, const Value& imageName, bool notNetWork) {
    // Every state starts from no subviews, so the prompt and button of an earlier no-network state
    // never linger in an empty state.
    removeViews();
    showMessage_->setText(message);
    // A blank imageName adds no picture, but the empty slot keeps its place in the layout.
    if (!imageName.isBlank()) {
        const std::string picture = imageName.text();
        if (isPictureURL(picture)) {
            showImageView_->setImageWithURL(picture);
        } else {
            showImageView_->setImage(Image::named(picture));
        }
        addSubview(showImageView_);
    }
    addSubview(showMessage_);
    if (notNetWork) {
        addSubview(promptMessage_);
        addSubview(reloadBtn_);
    }
    show();
}

void LoadView::notNetWork() { showNotifyWithMessage(kNoNetworkMessage, Value(Theme::imageURL("wuxinhao")), true); }

void LoadView::notDataSourceMsg(const std::string& message, const Value& imageName) {
    showNotifyWithMessage(message, imageName, false);
}

void LoadView::show() {
    setHidden(false);
    setNeedsLayout();
    layoutIfNeeded();
}

void LoadView::hidden() { setHidden(true); }

void LoadView::loadData() {
    // With no delegate (never set, or already released) the tap does nothing and the view stays
    // up.
    const std::shared_ptr<ReLoadDelegate> delegate = delegate_.lock();
    if (!delegate) return;
    delegate->reloadData();
    // The view hides right after asking, so a reload that fails again has to show it again itself.
    hidden();
}
