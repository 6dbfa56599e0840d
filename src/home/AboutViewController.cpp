/*
 * Builds the about screen once its logo pictures have been fetched. viewDidLoad starts one fetch
 * per logo, up to two, and logoArrived counts each callback and stores its image by index.
 * showView runs once started_ equals end_, then lays out everything in one pass from dataDic_ and
 * the stored images. The laidOut_ flag keeps later calls from building the screen twice.
 */
#include "home/AboutViewController.h"

#include <optional>
#include <vector>

#include "home/AboutLayout.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/services/AppStore.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RemoteImage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

namespace {

// The highest number of logos fetched and laid out; further entries in "logos" are ignored.
constexpr std::size_t kMostLogos = 2;

std::shared_ptr<Label> rowLabel(const Rect& frame, const std::string& text) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::system(15));
    return label;
}

std::shared_ptr<View> line(double y, double width) {
    auto view = std::make_shared<View>(Rect(0, y, width, 0.5));
    view->setBackgroundColor(Color::lightGray());
    return view;
}

}  // namespace

// Walks the shown text and turns each two-character sequence backslash + 'n' into a real newline.
// A backslash followed by anything else, or a backslash at the very end, is kept as it is. For
// example, the text a\nb becomes "a", a newline, then "b".
std::string AboutViewController::contentText(const Value& content) {
    const std::string text = content.shownText();
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
            shown += '\n';
            // Skips the 'n' that was just consumed with the backslash.
            ++at;
        } else {
            shown += text[at];
        }
    }
    return shown;
}

void AboutViewController::viewDidLoad() {
    setTitle(kTitle);
    view()->setBackgroundColor(Color::fromHex(0xf4f4f4));
    // Resets the arrival count before any fetch can call back, so showView compares against this
    // load's fetches only.
    end_ = 0;
    const Value logos = dataDic_["logos"];
    // The number of fetches whose callbacks must come back before layout; it is 0, 1 or 2.
    started_ = std::min(logos.count(), kMostLogos);
    for (std::size_t index = 0; index < started_; ++index) {
        const Value logo = logos[index];
        // The callback is bound weakly, so it does nothing if the screen is gone by the time the
        // picture arrives. The index tells logoArrived which slot to fill.
        RemoteImage::load(logo["img"].shownText(),
                          bindWeak(this, [index](AboutViewController& screen, std::shared_ptr<Image> image) {
                              screen.logoArrived(index, std::move(image));
                          }));
    }
    // Nothing to wait for: laid out at once.
    if (started_ == 0) showView();
}

void AboutViewController::logoArrived(std::size_t index, std::shared_ptr<Image> image) {
    // Counts every callback, including one with no image, so a picture that never comes still lets
    // the layout go ahead with that logo 0 wide.
    end_ += 1;
    (index == 0 ? oneImage_ : twoImage_) = std::move(image);
    showView();
}

void AboutViewController::showView() {
    // Waits until every started fetch has called back and never builds twice. When the flag is
    // set, showView returns at once.
    if (laidOut_ || end_ != started_) return;
    laidOut_ = true;
    const double width = view()->frame().width();
    const Value logos = dataDic_["logos"];

    auto white = std::make_shared<View>();
    white->setBackgroundColor(Color::white());
    view()->addSubview(white);

    // The logo area is 154 high, which matches the divider drawn at y 154. It clips, so a wide
    // picture cannot spill over the screen.
    logoView_ = std::make_shared<View>(Rect(AboutLayout::kInset, 0, width - 2 * AboutLayout::kInset, 154));
    logoView_->setBackgroundColor(Color::clear());
    logoView_->setClipsToBounds(true);
    std::vector<std::optional<Size>> pictures;
    for (std::size_t index = 0; index < started_; ++index) {
        const std::shared_ptr<Image>& image = index == 0 ? oneImage_ : twoImage_;
        // A missing image becomes nullopt, which AboutLayout lays out 0 wide. This keeps index i
        // of the pictures aligned with logo i.
        pictures.push_back(image ? std::optional<Size>(image->size()) : std::nullopt);
    }
    const std::vector<AboutLayout::Logo> placed = AboutLayout::logos(width, pictures);
    for (std::size_t index = 0; index < placed.size(); ++index) {
        auto picture = std::make_shared<ImageView>(placed[index].picture);
        picture->setImage(index == 0 ? oneImage_ : twoImage_);
        logoView_->addSubview(picture);
        // Captions read the same logos array by index. placed has one entry per started fetch, so
        // the index never exceeds the logos that were counted.
        auto caption = rowLabel(placed[index].caption, logos[index]["title"].shownText());
        caption->setTextAlignment(TextAlignment::Center);
        logoView_->addSubview(caption);
    }
    view()->addSubview(logoView_);
    view()->addSubview(line(154, width));

    // The rows below the logos are stacked at fixed heights: version at 154.5–199.5, rating at
    // 200–245, each with a half-point divider under it.
    view()->addSubview(rowLabel(Rect(15, 154.5, width / 2, 45), "当前版本"));
    auto version = rowLabel(Rect(width / 2 + 15, 154.5, width / 2 - 30, 45), Application::shared().shortVersion());
    version->setTextColor(Color::fromHex(0x808080));
    version->setTextAlignment(TextAlignment::Right);
    view()->addSubview(version);
    view()->addSubview(line(199.5, width));

    auto rating = std::make_shared<Button>(Rect(0, 200, width, 45));
    rating->addSubview(rowLabel(Rect(15, 0, 100, 45), "给我们评分"));
    auto arrow = std::make_shared<ImageView>(Rect(width - 24, 15, 7, 15));
    arrow->setImage(Image::named("arrow_gray"));
    rating->addSubview(arrow);
    rating->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &AboutViewController::pfAction));
    view()->addSubview(rating);
    view()->addSubview(line(245, width));
    // The white backing is sized last so it ends under the final divider at 245.5. It was added
    // first so that it sits behind the rows.
    white->setFrame(Rect(0, 0, width, 245.5));

    contentLabel_ = rowLabel(Rect(15, 275.5, width - 30, 0), contentText(dataDic_["content"]));
    contentLabel_->setTextColor(Color::fromHex(0x808080));
    contentLabel_->setTextAlignment(TextAlignment::Center);
    contentLabel_->setNumberOfLines(0);
    // sizeToFit measures the height that the unlimited lines need. The frame is then reset to the
    // full text width, keeping only the measured height.
    contentLabel_->sizeToFit();
    contentLabel_->setFrame(Rect(15, 275.5, width - 30, contentLabel_->frame().height()));
    view()->addSubview(contentLabel_);
}

// Opens the app's store page, reached from the rating row.
void AboutViewController::pfAction() { AppStore::shared().openStorePage(); }
