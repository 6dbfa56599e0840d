#include "platform/ui/NavigationBar.h"

#include <algorithm>

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace platform {

namespace {
constexpr double kEdgeMargin = 8;
constexpr double kItemSpacing = 8;
// The phone's back button reads "返回" in the app's language when the screen below has no title.
constexpr const char* kDefaultBackTitle = "返回";
// Less room than this for the back title leaves it unreadable: it is dropped, the chevron stays.
constexpr double kShortestBackTitle = 44;
Color systemBlue() { return Color::rgb(0, 122, 255); }
}  // namespace

NavigationBar::NavigationBar()
    : titleLabel_(std::make_shared<Label>()), backButton_(std::make_shared<Button>(ButtonType::System)) {
    titleLabel_->setFont(Font::boldSystem(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    backButton_->titleLabel()->setFont(Font::system(17));
    // The chevron is drawn in the inset before the title; a shortened title ends with an ellipsis.
    backButton_->setContentEdgeInsets(EdgeInsets{0, kBackChevronWidth, 0, 0});
    backButton_->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    backButton_->setTintColor(backTint());
}

Color NavigationBar::backTint() const {
    // A bar tinted by the app, else one whose title colour the app chose (its buttons read where its
    // title does), else the system's blue.
    if (auto tint = tintColor()) return *tint;
    return titleColor_.value_or(systemBlue());
}

void NavigationBar::setTintColor(std::optional<Color> color) {
    View::setTintColor(color);
    backButton_->setTintColor(backTint());
}

NavigationBar::~NavigationBar() {
    for (const auto& item : items_) item->onChange_ = nullptr;
}

void NavigationBar::setTitleTextAttributes(std::optional<Font> font, std::optional<Color> color) {
    titleFont_ = std::move(font);
    titleColor_ = color;
    titleLabel_->setFont(titleFont_.value_or(Font::boldSystem(17)));
    titleLabel_->setTextColor(titleColor_.value_or(Color::black()));
    backButton_->setTintColor(backTint());
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items) {
    for (const auto& item : items_) item->onChange_ = nullptr;
    items_ = std::move(items);
    for (const auto& item : items_) item->onChange_ = bindWeak(this, &NavigationBar::rebuild);
    rebuild();
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const { return items_.empty() ? nullptr : items_.back(); }

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

std::shared_ptr<Button> NavigationBar::backButton() const { return showsBackButton_ ? backButton_ : nullptr; }

std::shared_ptr<View> NavigationBar::titleContentView() const {
    if (titleView_) return titleView_;
    return titleLabel_;
}

void NavigationBar::clearParts() {
    auto detach = [this](const std::shared_ptr<View>& v) {
        if (v && v->superview().get() == this) v->removeFromSuperview();
    };
    detach(titleLabel_);
    detach(backButton_);
    detach(titleView_);
    for (const auto& v : leftViews_) detach(v);
    for (const auto& v : rightViews_) detach(v);
    titleView_.reset();
    leftViews_.clear();
    rightViews_.clear();
    showsBackButton_ = false;
}

void NavigationBar::rebuild() {
    clearParts();
    auto top = topItem();
    if (!top) return;

    if (top->titleView()) {
        titleView_ = top->titleView();
        if (sizedTitleView_.lock() != titleView_) {
            sizedTitleView_ = titleView_;
            titleViewSize_ = titleView_->frame().size;
        }
        addSubview(titleView_);
    } else {
        titleLabel_->setText(top->title());
        addSubview(titleLabel_);
    }

    if (!top->leftBarButtonItems().empty()) {
        for (const auto& item : top->leftBarButtonItems()) {
            if (auto v = item->view()) {
                addSubview(v);
                leftViews_.push_back(v);
            }
        }
    } else if (auto below = backItem(); below && !top->hidesBackButton()) {
        std::string title = below->backButtonTitle();
        if (title.empty()) title = below->title();
        if (title.empty()) title = kDefaultBackTitle;
        backTitle_ = title;
        backButton_->setTitle(title);
        backButton_->removeTargets(ControlEvent::AllEvents);
        backButton_->addTarget(ControlEvent::TouchUpInside, bindWeak(this, [](NavigationBar& bar) {
                                   if (bar.on_back) bar.on_back();
                               }));
        backButton_->sizeToFit();
        addSubview(backButton_);
        showsBackButton_ = true;
    }

    for (const auto& item : top->rightBarButtonItems()) {
        if (auto v = item->view()) {
            addSubview(v);
            rightViews_.push_back(v);
        }
    }
    setNeedsLayout();
    layoutSubviews();
}

void NavigationBar::layoutSubviews() {
    const double width = bounds().width();
    const double height = bounds().height();
    auto centreY = [height](const std::shared_ptr<View>& v) { return (height - v->frame().height()) / 2; };

    // The app's own items keep their sizes; the title takes the middle between them.
    double left = kEdgeMargin;
    for (const auto& v : leftViews_) {
        v->setOrigin(Point{left, centreY(v)});
        left = v->frame().maxX() + kItemSpacing;
    }
    double right = width - kEdgeMargin;
    for (const auto& v : rightViews_) {
        right -= v->frame().width();
        v->setOrigin(Point{right, centreY(v)});
        right -= kItemSpacing;
    }
    // The back button's chevron is never given up: a title view narrows to leave it room.
    const double reserved = showsBackButton_ ? left + kBackChevronWidth + kItemSpacing : left;
    const double room = std::max(0.0, width - 2 * std::max(reserved, width - right));
    const double titleWidth =
        std::min(room, titleView_ ? titleViewSize_.width : titleLabel_->sizeThatFits(Size{width, height}).width);

    // The back button has what the title leaves: its title is shortened, then dropped when too little
    // is left to read.
    if (showsBackButton_) {
        const double backRoom = std::max(kBackChevronWidth, (width - titleWidth) / 2 - kItemSpacing - left);
        const bool titled = backRoom - kBackChevronWidth >= kShortestBackTitle;
        if (backButton_->currentTitle() != (titled ? backTitle_ : "")) backButton_->setTitle(titled ? backTitle_ : "");
        const Size wanted = backButton_->sizeThatFits(Size{width, height});
        const double buttonHeight = std::max(wanted.height, backButton_->titleLabel()->font().pointSize + 4);
        backButton_->setFrame(Rect(left, (height - buttonHeight) / 2, std::min(wanted.width, backRoom), buttonHeight));
        left = backButton_->frame().maxX() + kItemSpacing;
    }

    // A title view stays centred on the bar and keeps its width where it can. The title text is centred
    // on the bar when it fits there, else slides towards the side with room, and is cut only when the
    // whole room between the items is too narrow.
    if (titleView_) {
        titleView_->setFrame(
            Rect((width - titleWidth) / 2, (height - titleViewSize_.height) / 2, titleWidth, titleViewSize_.height));
    } else {
        const double between = std::max(0.0, right - left);
        const double wanted = titleLabel_->sizeThatFits(Size{width, height}).width;
        const double w = std::min(wanted, between);
        const double x = std::clamp((width - w) / 2, left, std::max(left, right - w));
        titleLabel_->setFrame(Rect(x, 0, w, height));
    }
}

}  // namespace platform
