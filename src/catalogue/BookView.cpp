/*
 * Builds a project's cover tile in two stages. `setUpView` draws the book picture with its title,
 * a rule and the short title, and makes the tile tappable. `setUpDetailView` first makes sure that
 * stage has run, then adds the description and the two counts to the right. A flag guards each
 * stage, so repeated calls add no second copy of any subview.
 */
#include "catalogue/BookView.h"

#include "core/Theme.h"
#include "core/WholeNumber.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/UsingPlatform.h"

namespace {

std::shared_ptr<Label> tileLabel(Rect frame, const std::string& text, double fontSize, Color colour, int lines) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::system(fontSize));
    label->setTextColor(colour);
    label->setNumberOfLines(lines);
    return label;
}

}  // namespace

BookView::BookView(Rect frame, Value project, int bookType)
    : View(frame), dataDic_(std::move(project)), bookType_(bookType) {}

std::shared_ptr<BookView> BookView::initWithFrame(Point origin, const Value& project) {
    // The plain tile always has bookType 0 and the fixed 80 × 110 size.
    auto tile = std::shared_ptr<BookView>(new BookView(Rect(origin, Size{kTileWidth, kTileHeight}), project, 0));
    tile->setUpView();
    return tile;
}

std::shared_ptr<BookView> BookView::initWithFrame(Rect frame, const Value& project, int bookType) {
    auto tile = std::shared_ptr<BookView>(new BookView(frame, project, bookType));
    // The detailed tile sets itself up through `setUpDetailView`, which draws the cover first.
    if (bookType != 0) tile->setUpDetailView();
    else tile->setUpView();
    return tile;
}

void BookView::setUpView() {
    if (endLoadSetUpView_) return;
    endLoadSetUpView_ = true;
    auto cover = std::make_shared<ImageView>(Rect(0, 0, kTileWidth, kTileHeight));
    cover->setImage(Image::named("book_b"));
    // Labels sit inside the cover, and interaction is enabled so touches on it are not stopped
    // there.
    cover->setUserInteractionEnabled(true);
    addSubview(cover);

    // Up to five lines in a 64-wide box, then fitted to the text's real height.
    auto title =
        tileLabel(Rect(8, 18, 64, 20), dataDic_["title"].serverText(), 10, Theme::colour(Theme::fontcolor_3), 5);
    title->sizeToFit();
    cover->addSubview(title);
    auto line = std::make_shared<View>(Rect(6, 83, 68, 0.5));
    line->setBackgroundColor(Theme::colour(Theme::color_4, Color::lightGray()));
    cover->addSubview(line);
    cover->addSubview(tileLabel(Rect(8, 85, 64, 25), dataDic_["stitle"].serverText(), 13, Color::darkGray(), 1));

    // The tap calls `bookViewAction`, bound weakly to the tile.
    addGestureRecognizer(std::make_shared<TapGestureRecognizer>(bindWeak(this, &BookView::bookViewAction)));
}

void BookView::setUpDetailView() {
    // The plain tile is drawn first; its own guard makes this a no-op if it was already built.
    setUpView();
    if (endLoadSetUpDetailView_) return;
    endLoadSetUpDetailView_ = true;
    const double w = frame().width();
    const double h = frame().height();
    const Color text = Theme::colour(Theme::fontcolor_3);
    // The description starts at x 92, clear of the 80-wide cover, and takes the rest of the
    // frame's width.
    auto description = tileLabel(Rect(92, 5, w - 92, 50), dataDic_["description"].serverText(), 13, text, 3);
    description->sizeToFit();
    addSubview(description);

    const Color figures = Theme::colour(Theme::fontcolor_13);
    // The counts take the frame's last 40 points. For h = 130, they sit at y 90 and 110, with
    // values right-aligned in the last 100 points.
    addSubview(tileLabel(Rect(92, h - 40, 80, 20), "套题数量 :", 13, figures, 1));
    auto suites = tileLabel(Rect(w - 100, h - 40, 100, 20), wholeNumber(dataDic_["list_num"]) + "套", 13, figures, 1);
    suites->setTextAlignment(TextAlignment::Right);
    addSubview(suites);
    addSubview(tileLabel(Rect(92, h - 20, 80, 20), "题目总数 :", 13, figures, 1));
    auto questions = tileLabel(Rect(w - 100, h - 20, 100, 20), wholeNumber(dataDic_["qb_num"]) + "道", 13, figures, 1);
    questions->setTextAlignment(TextAlignment::Right);
    addSubview(questions);
}
