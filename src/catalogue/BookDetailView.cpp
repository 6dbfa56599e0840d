/*
 * Builds the project header once, from the project value it keeps. The cover is on the left, 120
 * square. The title and description stack to its right, each shrunk to at most two lines. Three
 * caption and value rows align with the cover's lower part. The practised count starts empty, and
 * the validity row stays empty when the project has no expiry.
 */
#include "catalogue/BookDetailView.h"

#include "core/Theme.h"
#include "core/WholeNumber.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

namespace {

// Text starts at x 143, right of the cover (15 + 120 + 8). Its width is width - 158, so 217 on a
// 375-point screen.
constexpr double kTextLeft = 143;
constexpr double kTextRightLess = 158;
constexpr double kCaptionWidth = 45;
// Values start at 143 + 45 + 10 = 198.
constexpr double kValueLeft = kTextLeft + kCaptionWidth + 10;
constexpr double kFigureHeight = 15;
constexpr double kFigureFont = 12;
constexpr double kFaded = 0.7;

std::shared_ptr<Label> figureLabel(Rect frame, const std::string& text) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::system(kFigureFont));
    label->setTextColor(Theme::colour(Theme::fontcolor_1, Color::white()));
    label->setAlpha(kFaded);
    return label;
}

}  // namespace

BookDetailView::BookDetailView(Value project) : dataDic_(std::move(project)) {}

std::shared_ptr<BookDetailView> BookDetailView::initWithData(const Value& project, double width) {
    // The constructor is private, so every header is built through here, with its layout done at
    // once.
    auto view = std::shared_ptr<BookDetailView>(new BookDetailView(project));
    view->setUpView(width);
    return view;
}

void BookDetailView::setUpView(double width) {
    setFrame(Rect(0, 0, width, kHeight));
    setBackgroundColor(Theme::colour(Theme::bgcolor_1));
    const Color white = Theme::colour(Theme::fontcolor_1, Color::white());

    logoImg_ = std::make_shared<ImageView>(Rect(15, 10, 120, 120));
    // The cover is loaded only when the project gives a non-empty image URL.
    if (const std::string url = dataDic_["img"]["url"].serverText(); !url.empty()) logoImg_->setImageWithURL(url);
    addSubview(logoImg_);

    title_ = std::make_shared<Label>(Rect(kTextLeft, 10, width - kTextRightLess, 120));
    title_->setText(dataDic_["title"].serverText());
    title_->setFont(Font::system(15));
    title_->setTextColor(white);
    title_->setNumberOfLines(2);
    // Fitting shrinks the title to its real height, so the description below starts 6 points under
    // the title's actual bottom.
    title_->sizeToFit();
    addSubview(title_);

    detail_ = std::make_shared<Label>(Rect(kTextLeft, title_->frame().maxY() + 6, width - kTextRightLess, 120));
    detail_->setText(dataDic_["description"].serverText());
    detail_->setFont(Font::system(12));
    detail_->setTextColor(white);
    detail_->setAlpha(kFaded);
    detail_->setNumberOfLines(2);
    detail_->sizeToFit();
    addSubview(detail_);

    // Three lines of figures, from 45 points above the cover's bottom.
    const double top = logoImg_->frame().maxY() - 45;
    // A blank expiry still adds both validity labels, with empty texts, so `endTimeLab` and
    // `endTime` always exist.
    const bool expires = !dataDic_["expiry"].isBlank();
    addSubview(figureLabel(Rect(kTextLeft, top, kCaptionWidth, kFigureHeight), "题目数 :"));
    tmCount_ = figureLabel(Rect(kValueLeft, top, 100, kFigureHeight), wholeNumber(dataDic_["qb_num"]) + " 道");
    addSubview(tmCount_);
    addSubview(figureLabel(Rect(kTextLeft, top + kFigureHeight, kCaptionWidth, kFigureHeight), "已练习 :"));
    // Added with no text; `lxCount` stays empty until its text is set.
    lxCount_ = figureLabel(Rect(kValueLeft, top + kFigureHeight, 100, kFigureHeight), "");
    addSubview(lxCount_);
    endTimeLab_ =
        figureLabel(Rect(kTextLeft, top + 2 * kFigureHeight, kCaptionWidth, kFigureHeight), expires ? "有效期 :" : "");
    addSubview(endTimeLab_);
    endTime_ = figureLabel(Rect(kValueLeft, top + 2 * kFigureHeight, 120, kFigureHeight),
                           expires ? dataDic_["expiry"].shownText() : "");
    addSubview(endTime_);
}
