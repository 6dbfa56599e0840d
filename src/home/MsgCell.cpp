/*
 * Builds a message card's views from a MsgFrameModel, at the rectangles it computed. Each call
 * first clears the content view and the picture list. It then adds the icon (when there is one),
 * title, author-and-time line, text and one image view per picture frame. Pictures load their
 * thumb_url behind a flat-colour placeholder, and each tap goes to the caller's callback with the
 * tapped view. imageViews() reflects only the latest call.
 */
#include "home/MsgCell.h"

#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "home/MsgFrameModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// A fresh single-colour image is made for each view that asks for one.
std::shared_ptr<Image> placeholder() { return Image::withColor(Color::fromHex(0xdddddd)); }

}  // namespace

std::shared_ptr<MsgCell> MsgCell::cellWithTableView(TableView& table) {
    // A queued cell of another type, or no queued cell, leads to a new card.
    if (auto cell = std::dynamic_pointer_cast<MsgCell>(table.dequeueReusableCell(kReuseIdentifier))) return cell;
    return std::make_shared<MsgCell>();
}

void MsgCell::setFrameModel(const MsgFrameModel& frame, const ImageTap& onImageTap) {
    const std::shared_ptr<View>& content = contentView();
    // Clearing first keeps a reused card from still showing the previous message's views and
    // pictures.
    content->removeAllSubviews();
    images_.clear();
    const MsgModel& model = frame.msgModel();

    if (model.hasIcon()) {
        auto icon = std::make_shared<ImageView>(frame.iconF());
        icon->setImageWithURL(model.icon().text(), placeholder());
        content->addSubview(icon);
    }

    auto title = std::make_shared<Label>(frame.titleF());
    title->setFont(Font::system(MsgFrameModel::kTitleFontSize));
    title->setTextColor(Theme::colour(Theme::bgcolor_2));
    title->setNumberOfLines(0);
    title->setText(model.title().serverText());
    content->addSubview(title);

    auto author = std::make_shared<Label>(frame.userNameF());
    author->setFont(Font::system(15));
    // Three trailing spaces set the time apart from the name; each part carries its own colour and
    // font.
    author->setAttributedText(AttributedTexts::twoParts(Value(model.author_name().serverText() + "   "),
                                                        Color::lightGray(), Font::system(15), model.time_text(),
                                                        Theme::colour(Theme::fontcolor_7), Font::system(14)));
    content->addSubview(author);

    auto text = std::make_shared<Label>(frame.contentF());
    text->setFont(Font::system(MsgFrameModel::kContentFontSize));
    text->setNumberOfLines(0);
    // Without content the label is still added, empty, at its computed rectangle.
    if (frame.content()) {
        AttributedString coloured = *frame.content();
        coloured.addForegroundColor(TextRange{0, coloured.length()}, Theme::colour(Theme::fontcolor_4));
        text->setAttributedText(coloured);
    }
    content->addSubview(text);

    const Value& pictures = model.images();
    const std::vector<Rect> frames = frame.imageFrames();
    // The loop follows the frame count; pictures[i] reads the entries in the same order
    // imageFrames uses.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto image = std::make_shared<ImageView>(frames[i]);
        image->setImageWithURL(pictures[i]["thumb_url"].serverText(), placeholder());
        image->setContentMode(ContentMode::ScaleAspectFill);
        image->setClipsToBounds(true);
        image->setUserInteractionEnabled(true);
        // The tag is the picture's index, so a tap handler can tell which picture it got.
        image->setTag(static_cast<int>(i));
        // The recognizer's closure holds the view only weakly, so it does not keep its own view
        // alive.
        std::weak_ptr<ImageView> weak = image;
        image->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak, onImageTap](TapGestureRecognizer&) {
            if (auto tapped = weak.lock(); tapped && onImageTap) onImageTap(tapped);
        }));
        content->addSubview(image);
        images_.push_back(image);
    }
}
