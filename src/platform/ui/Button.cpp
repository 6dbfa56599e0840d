/*
 * Stores per-state content in a map keyed by the control-state bits. Each setter writes one entry
 * and calls refreshParts, which resolves the current values through lookup's fallback and pushes
 * them into the title label and image view. setEnabled, setSelected and setHighlighted refresh the
 * same way. layoutParts turns the bounds, insets, alignments and current content into the two
 * frames used by layoutSubviews, titleRect and imageRect.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <limits>

#include "platform/text/AttributedString.h"
#include "platform/ui/RemoteImage.h"

namespace platform {

namespace {
constexpr unsigned kHighlighted = static_cast<unsigned>(ControlState::Highlighted);
constexpr unsigned kDisabled = static_cast<unsigned>(ControlState::Disabled);
constexpr unsigned kSelected = static_cast<unsigned>(ControlState::Selected);

Color systemBlue() { return Color::rgb(0, 122, 255); }
}  // namespace

Button::Button(ButtonType type) : Button(Rect(), type) {}

Button::Button(Rect frame, ButtonType type)
    : Control(frame), type_(type), titleLabel_(std::make_shared<Label>()), imageView_(std::make_shared<ImageView>()) {
    titleLabel_->setFont(Font::system(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    imageView_->setContentMode(ContentMode::ScaleAspectFit);
    // Runs once here so a button with nothing set still shows its type's default title colour.
    refreshParts();
}

Button::~Button() = default;

std::shared_ptr<Button> Button::create(ButtonType type) { return std::make_shared<Button>(type); }

template <typename Get>
auto Button::lookup(Get get) const -> decltype(get(std::declval<const StateContent&>())) {
    // The exact state first, then the single flags in the phone's order, then Normal.
    unsigned s = static_cast<unsigned>(state());
    // Example: Selected plus Highlighted tries that combined entry, then Selected, then
    // Highlighted, then Normal. A candidate counts only if the getter's result is non-empty, so an
    // entry holding just a colour does not end a title search.
    std::vector<unsigned> order{s};
    if (s & kSelected) order.push_back(kSelected);
    if (s & kHighlighted) order.push_back(kHighlighted);
    if (s & kDisabled) order.push_back(kDisabled);
    order.push_back(0);
    for (unsigned candidate : order) {
        auto it = states_.find(candidate);
        if (it == states_.end()) continue;
        auto value = get(it->second);
        if (value) return value;
    }
    // When no candidate has a value, the result is an empty optional or a null pointer.
    return {};
}

void Button::setTitle(std::string title, ControlState state) {
    // content() inserts an entry for the state when there is none; the getters use find, so
    // reading never creates one.
    content(state).title = std::move(title);
    refreshParts();
}

std::optional<std::string> Button::title(ControlState state) const {
    auto it = states_.find(static_cast<unsigned>(state));
    return it == states_.end() ? std::nullopt : it->second.title;
}

void Button::setAttributedTitle(const AttributedString& title, ControlState state) {
    content(state).attributedTitle = std::make_shared<AttributedString>(title);
    refreshParts();
}

const AttributedString* Button::attributedTitle(ControlState state) const {
    auto it = states_.find(static_cast<unsigned>(state));
    return it == states_.end() ? nullptr : it->second.attributedTitle.get();
}

void Button::setTitleColor(Color color, ControlState state) {
    content(state).titleColor = color;
    refreshParts();
}

std::optional<Color> Button::titleColor(ControlState state) const {
    auto it = states_.find(static_cast<unsigned>(state));
    return it == states_.end() ? std::nullopt : it->second.titleColor;
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
    auto& c = content(state);
    c.image = std::move(image);
    c.imageLoad.cancel();
    refreshParts();
}

std::shared_ptr<Image> Button::image(ControlState state) const {
    auto it = states_.find(static_cast<unsigned>(state));
    return it == states_.end() ? nullptr : it->second.image;
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
    auto& c = content(state);
    c.backgroundImage = std::move(image);
    // Background images are not among the parts refreshParts updates, so no refresh follows.
    c.backgroundLoad.cancel();
}

std::shared_ptr<Image> Button::backgroundImage(ControlState state) const {
    auto it = states_.find(static_cast<unsigned>(state));
    return it == states_.end() ? nullptr : it->second.backgroundImage;
}

void Button::setImageWithURL(const std::string& url, std::shared_ptr<Image> placeholder, ControlState state) {
    // The placeholder goes in through setImage, which also cancels any earlier load for this state
    // before the new one starts.
    setImage(std::move(placeholder), state);
    LatestCall& load = content(state).imageLoad;
    auto show = load.bind(this, [state](Button& button, std::shared_ptr<Image> image) {
        // A failed or empty download leaves the placeholder showing.
        if (!image) return;
        button.content(state).image = std::move(image);
        button.refreshParts();
    });
    RemoteImage::load(url, std::move(show), load.current());
}

void Button::setBackgroundImageWithURL(const std::string& url, std::shared_ptr<Image> placeholder, ControlState state) {
    setBackgroundImage(std::move(placeholder), state);
    LatestCall& load = content(state).backgroundLoad;
    auto show = load.bind(this, [state](Button& button, std::shared_ptr<Image> image) {
        if (image) button.content(state).backgroundImage = std::move(image);
    });
    RemoteImage::load(url, std::move(show), load.current());
}

std::string Button::currentTitle() const {
    // An attributed title found for the current state wins over the plain one, and its text stands
    // in for it.
    if (auto attributed = currentAttributedTitle()) return attributed->text();
    return lookup([](const StateContent& c) { return c.title; }).value_or("");
}

const AttributedString* Button::currentAttributedTitle() const {
    return lookup([](const StateContent& c) { return c.attributedTitle.get(); });
}

Color Button::currentTitleColor() const {
    if (auto color = lookup([](const StateContent& c) { return c.titleColor; })) return *color;
    if (type_ == ButtonType::Custom) return Color::white();
    if (!isEnabled()) return Color::gray(0.5);
    Color tint = tintColor().value_or(systemBlue());
    // Reached when no state has a colour. Custom buttons get white and disabled ones gray.
    // Otherwise the colour is the tint, or systemBlue if there is none, at a fifth of its alpha
    // while highlighted, so alpha 1 becomes 0.2.
    return isHighlighted() ? tint.withAlpha(tint.alpha * 0.2) : tint;
}

std::shared_ptr<Image> Button::currentImage() const {
    return lookup([](const StateContent& c) { return c.image; });
}

std::shared_ptr<Image> Button::currentBackgroundImage() const {
    return lookup([](const StateContent& c) { return c.backgroundImage; });
}

void Button::refreshParts() {
    if (auto attributed = currentAttributedTitle()) titleLabel_->setAttributedText(*attributed);
    else titleLabel_->setText(currentTitle());
    titleLabel_->setTextColor(currentTitleColor());
    imageView_->setImage(currentImage());
    // Only marks layout as needed; the frames are set by layoutSubviews.
    setNeedsLayout();
}

void Button::setEnabled(bool enabled) {
    // Each state setter refreshes after the base class has changed the state, because lookup reads
    // that new state.
    Control::setEnabled(enabled);
    refreshParts();
}

void Button::setSelected(bool selected) {
    Control::setSelected(selected);
    refreshParts();
}

void Button::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    refreshParts();
}

namespace {
struct PartFrames {
    Rect image;
    Rect title;
};

// Shifts a part by its own insets the way the phone reads them for each alignment.
Rect applyInsets(Rect r, EdgeInsets in, ContentHorizontalAlignment h, ContentVerticalAlignment v) {
    switch (h) {
    // Center moves a part by half the difference, so left 10 and right 4 shift x by 3. Fill moves
    // it to the left inset and narrows it, never below zero.
    case ContentHorizontalAlignment::Center: r.origin.x += (in.left - in.right) / 2; break;
    case ContentHorizontalAlignment::Left: r.origin.x += in.left; break;
    case ContentHorizontalAlignment::Right: r.origin.x -= in.right; break;
    case ContentHorizontalAlignment::Fill:
        r.origin.x += in.left;
        r.size.width = std::max(0.0, r.size.width - in.left - in.right);
        break;
    }
    switch (v) {
    case ContentVerticalAlignment::Center: r.origin.y += (in.top - in.bottom) / 2; break;
    case ContentVerticalAlignment::Top: r.origin.y += in.top; break;
    case ContentVerticalAlignment::Bottom: r.origin.y -= in.bottom; break;
    case ContentVerticalAlignment::Fill:
        r.origin.y += in.top;
        r.size.height = std::max(0.0, r.size.height - in.top - in.bottom);
        break;
    }
    return r;
}
// A picture larger than its area shrinks to fit it, keeping its proportions; a smaller one keeps its size.
Size fittedDown(Size picture, Size area) {
    if (picture.width <= 0 || picture.height <= 0) return Size{};
    // Example: a 40 by 20 picture in a 30 by 30 area scales by 0.75 to 30 by 15. A 20 by 10
    // picture stays as it is, because the scale is capped at 1. Negative area sides count as zero.
    const double scale =
        std::min({1.0, std::max(0.0, area.width) / picture.width, std::max(0.0, area.height) / picture.height});
    return Size{picture.width * scale, picture.height * scale};
}
}  // namespace

// layoutSubviews, titleRect and imageRect all use this, so the reported rectangles match the
// frames the parts get.
static PartFrames layoutParts(const Button& b) {
    EdgeInsets ci = b.contentEdgeInsets();
    // The content area is the bounds less the content insets, with each side clamped at zero.
    Rect content(ci.left, ci.top, std::max(0.0, b.bounds().width() - ci.left - ci.right),
                 std::max(0.0, b.bounds().height() - ci.top - ci.bottom));
    auto image = b.currentImage();
    EdgeInsets ii = b.imageEdgeInsets();
    Size imageSize = fittedDown(image ? image->size() : Size{},
                                Size{content.width() - ii.left - ii.right, content.height() - ii.top - ii.bottom});
    Size titleSize{};
    if (!b.titleLabel()->text().empty()) {
        Size fit = b.titleLabel()->sizeThatFits(
            Size{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()});
        // The title gets at most the width the image leaves and at most the content height.
        titleSize.width = std::min(fit.width, std::max(0.0, content.width() - imageSize.width));
        titleSize.height = std::min(fit.height, content.height());
    }
    auto h = b.contentHorizontalAlignment();
    auto v = b.contentVerticalAlignment();
    double total = imageSize.width + titleSize.width;
    double x = content.minX();
    // Left keeps x at the content's left edge. Example: 100 by 44 bounds, no insets, a 20 by 20
    // image and a 50 by 18 title, centred. The total is 70 and x is 15, so the image sits at (15,
    // 12) and the title at (35, 13).
    if (h == ContentHorizontalAlignment::Center) x += (content.width() - total) / 2;
    if (h == ContentHorizontalAlignment::Right) x = content.maxX() - total;
    if (h == ContentHorizontalAlignment::Fill) titleSize.width = std::max(0.0, content.width() - imageSize.width);
    auto yFor = [&](double height) {
        switch (v) {
        case ContentVerticalAlignment::Top: return content.minY();
        case ContentVerticalAlignment::Bottom: return content.maxY() - height;
        default: return content.minY() + (content.height() - height) / 2;
        }
    };
    // Fill stretches only the title; the image keeps its fitted height and is centred by yFor's
    // default case until its insets apply.
    if (v == ContentVerticalAlignment::Fill) titleSize.height = content.height();
    PartFrames f;
    f.image = Rect(x, yFor(imageSize.height), imageSize.width, imageSize.height);
    f.title = Rect(x + imageSize.width, yFor(titleSize.height), titleSize.width, titleSize.height);
    // Insets shift each part after placement, so they move one part without changing where the
    // other sits.
    f.image = applyInsets(f.image, b.imageEdgeInsets(), h, v);
    f.title = applyInsets(f.title, b.titleEdgeInsets(), h, v);
    return f;
}

Rect Button::titleRect() const { return layoutParts(*this).title; }

Rect Button::imageRect() const { return layoutParts(*this).image; }

void Button::layoutSubviews() {
    PartFrames f = layoutParts(*this);
    titleLabel_->setFrame(f.title);
    imageView_->setFrame(f.image);
}

// Ignores the offered size. The result is the title's natural size and the image's full size side
// by side, plus the content insets; title and image insets are not counted.
Size Button::sizeThatFits(Size) const {
    Size title = titleLabel_->text().empty() ? Size{}
                                             : titleLabel_->sizeThatFits(Size{std::numeric_limits<double>::infinity(),
                                                                              std::numeric_limits<double>::infinity()});
    auto image = currentImage();
    Size imageSize = image ? image->size() : Size{};
    return Size{title.width + imageSize.width + contentInsets_.left + contentInsets_.right,
                std::max(title.height, imageSize.height) + contentInsets_.top + contentInsets_.bottom};
}

}  // namespace platform
