#pragma once
// A push button: per-state title, attributed title, title colour, image and background image, with a
// title label and an image view laid out inside the content insets the way the phone does it.
// The label and image view are the button's own parts, not subviews; the painter reads them.

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

enum class ButtonType { Custom, System };

class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::Custom);
    explicit Button(Rect frame, ButtonType type = ButtonType::Custom);
    ~Button() override;
    static std::shared_ptr<Button> create(ButtonType type = ButtonType::Custom);

    ButtonType buttonType() const { return type_; }

    void setTitle(std::string title, ControlState state = ControlState::Normal);
    std::optional<std::string> title(ControlState state) const;  // as set for exactly that state
    void setAttributedTitle(const AttributedString& title, ControlState state = ControlState::Normal);
    const AttributedString* attributedTitle(ControlState state) const;
    void setTitleColor(Color color, ControlState state = ControlState::Normal);
    std::optional<Color> titleColor(ControlState state) const;
    void setImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<Image> image(ControlState state) const;
    void setBackgroundImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<Image> backgroundImage(ControlState state) const;

    // Downloads through the image cache; the placeholder shows until the picture arrives.
    void setImageWithURL(const std::string& url, std::shared_ptr<Image> placeholder = nullptr,
                         ControlState state = ControlState::Normal);
    void setBackgroundImageWithURL(const std::string& url, std::shared_ptr<Image> placeholder = nullptr,
                                   ControlState state = ControlState::Normal);

    // What the current state shows, falling back from the exact state to Selected, Highlighted,
    // Disabled and finally Normal.
    std::string currentTitle() const;
    const AttributedString* currentAttributedTitle() const;
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentImage() const;
    std::shared_ptr<Image> currentBackgroundImage() const;

    // The label and image view that show the current title and image, laid out on layoutIfNeeded.
    // Font, alignment and line settings go on the label.
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets insets) {
        contentInsets_ = insets;
        setNeedsLayout();
    }
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets) {
        titleInsets_ = insets;
        setNeedsLayout();
    }
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets insets) {
        imageInsets_ = insets;
        setNeedsLayout();
    }
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool a) { adjustsImageWhenHighlighted_ = a; }

    // Where the title and image sit in the button's bounds: image left of title, the pair placed by the
    // content alignments inside the content insets, each then shifted by its own insets. A picture larger
    // than the content area less the image insets shrinks to fit it, keeping its proportions; the image
    // view's content mode (aspect fit unless changed) draws it in that rectangle.
    Rect titleRect() const;
    Rect imageRect() const;

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;

    std::string typeName() const override { return "Button"; }
    std::string displayText() const override { return currentTitle(); }

private:
    struct StateContent {
        std::optional<std::string> title;
        std::shared_ptr<AttributedString> attributedTitle;
        std::optional<Color> titleColor;
        std::shared_ptr<Image> image;
        std::shared_ptr<Image> backgroundImage;
        // A picture set later replaces one still downloading.
        LatestCall imageLoad;
        LatestCall backgroundLoad;
    };
    template <typename Get>
    auto lookup(Get get) const -> decltype(get(std::declval<const StateContent&>()));
    StateContent& content(ControlState state) { return states_[static_cast<unsigned>(state)]; }
    void refreshParts();

    ButtonType type_;
    std::map<unsigned, StateContent> states_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
    bool adjustsImageWhenHighlighted_ = true;
};

}  // namespace platform
