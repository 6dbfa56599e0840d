/*
 * Builds the rows of one question in a question table. The constructor copies from the host the
 * mode, the question, its live answer, its answered and confirmed flags and the view width, and
 * keeps a FrameModel that already holds the rects and heights. rowCount, rowHeight and cell all
 * map a row through rowAt to a Row kind, so the count, the heights and the cells agree on which
 * row is which. Cells are made anew on each call. Their subviews carry fixed tags, and the author
 * and point taps call back the host, which is captured by reference and must outlive those cells.
 */
#include "practice/QuestionSection.h"

#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "platform/ui/RichTextLabelDelegate.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "practice/PageImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableViewCell.h"
#include "practice/AnswerModel.h"
#include "practice/PageTheme.h"
#include "practice/QuestionMarks.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr long long kTrueFalseOnly = 4;
constexpr double kOneLineRow = 50;

std::shared_ptr<Label> addLabel(TableViewCell& cell, int tag, Rect frame, double fontSize) {
    auto label = std::make_shared<Label>(frame);
    label->setTag(tag);
    label->setFont(Font::system(fontSize));
    label->setTextColor(Theme::colour(Theme::fontcolor_3));
    label->setNumberOfLines(0);
    cell.contentView()->addSubview(label);
    return label;
}

std::shared_ptr<ImageView> addImage(TableViewCell& cell, int tag, Rect frame, const std::string& name) {
    auto image = std::make_shared<ImageView>(frame);
    image->setTag(tag);
    if (!name.empty()) image->setImage(Image::named(name));
    cell.contentView()->addSubview(image);
    return image;
}

}  // namespace

QuestionSection::QuestionSection(const QuestionPageHost& host, std::size_t q, const FrameModel& frame)
    : q_(q), mode_(host.pageMode()), question_(host.pageQuestion(q)), live_(host.pageLiveAnswer(q)),
      answered_(host.pageIsAnswered(q)), confirmed_(host.pageIsConfirmed(q)), viewWidth_(host.pageViewWidth()),
      frame_(frame) {}

// Rows that are not selectable show no highlight when tapped.
std::shared_ptr<TableViewCell> QuestionSection::makeCell(const char* identifier, bool selectable) const {
    auto cell = std::make_shared<TableViewCell>(identifier);
    cell->setBackgroundColor(pageBackground(mode_));
    cell->contentView()->setBackgroundColor(pageBackground(mode_));
    if (!selectable) cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::size_t QuestionSection::rowCount() const {
    // With four options and an answer line: the analysis has 8 rows (stem, 4 options, answer line,
    // analysis, points); an answered practice question has 9, adding the don't-know row.
    if (isAnalysisStyle()) return optionCount() + (hasAnswerLine() ? 4 : 3);
    return optionCount() + (answered_ ? 5 : 2);
}

QuestionSection::Row QuestionSection::rowAt(std::size_t row) const {
    const std::size_t n = optionCount();
    if (row == 0) return Row::Stem;
    if (row <= n) return Row::Option;
    if (row >= rowCount()) return Row::None;
    // The analysis has no don't-know row: its answer line (when it has one) follows the options.
    const std::size_t after = row - n - (isAnalysisStyle() ? 0 : 1);
    if (!hasAnswerLine()) return after == 1 ? Row::Analysis : Row::Points;
    if (after == 0) return isTestStyle() ? Row::Blank : Row::DontKnow;
    if (after == 1) return Row::AnswerLine;
    if (after == 2) return Row::Analysis;
    return Row::Points;
}

bool QuestionSection::isAnswerRow(std::size_t row) const {
    const Row kind = rowAt(row);
    return !isTestStyle() && (kind == Row::Option || kind == Row::DontKnow);
}

double QuestionSection::rowHeight(std::size_t row) const {
    // kTrueFalseOnly rows collapse to zero height instead of being dropped, so row numbers stay
    // the same for every type.
    const bool trueFalseOnly = frame_.model().type() == kTrueFalseOnly;
    switch (rowAt(row)) {
    case Row::Stem: {
        const double image = frame_.iconF().height();
        // An image adds 10 above it and 15 below: a title ending at 60 with an image 100 high
        // gives 185; with no image, 75.
        return frame_.titleF().maxY() + (image > 0 ? image + 25 : 15);
    }
    case Row::Option: {
        const Rect item = frame_.itemRect(row - 1);
        const double bottom = item.y() + item.height();
        // A single-line option keeps exactly 50; any other gets 14 below its text: an item at 10
        // with height 60 gives 84.
        return bottom == kOneLineRow ? kOneLineRow : bottom + 14;
    }
    case Row::DontKnow: return trueFalseOnly ? 0 : kOneLineRow;
    case Row::Blank: return kOneLineRow;
    case Row::AnswerLine: return trueFalseOnly ? 0 : 90;
    // The 150 covers the author line and the card's top, which starts at 71.5 and is 50 taller
    // than the text.
    case Row::Analysis: return frame_.jxHeight() + 150 + frame_.author().extraHeight();
    case Row::Points: return frame_.pointsHeight();
    case Row::None: return 0;
    }
    // Reached only by a value outside the listed kinds.
    return 0;
}

std::shared_ptr<TableViewCell> QuestionSection::cell(std::size_t row, QuestionPageHost& host) const {
    switch (rowAt(row)) {
    case Row::Stem: return stemCell();
    case Row::Option: return optionCell(row - 1);
    case Row::DontKnow: return dontKnowCell();
    case Row::Blank: return makeCell("stcell", false);
    case Row::AnswerLine: return answerLineCell();
    case Row::Analysis: return analysisCell(host);
    case Row::Points: return pointsCell(host);
    case Row::None: break;
    }
    // A row past the end gets an empty, unselectable cell.
    return makeCell("cscellnone", false);
}

std::shared_ptr<TableViewCell> QuestionSection::stemCell() const {
    auto cell = makeCell("cscellone", false);
    auto label = addLabel(*cell, 5001, frame_.titleF(), 15);
    if (frame_.content()) label->setAttributedText(*frame_.content());
    const Value& img = frame_.model().img();
    // The image is added only when `img` is a dictionary with a non-blank url; its top, 10 under
    // the title, matches the 25 that rowHeight adds.
    if (img.isDictionary() && !img["url"].isBlank()) {
        const Rect icon = frame_.iconF();
        // Fetched while its page is near the one shown.
        auto image =
            std::make_shared<PageImageView>(Rect(15, frame_.titleF().maxY() + 10, icon.width(), icon.height()));
        image->setTag(5002);
        cell->contentView()->addSubview(image);
        image->setPictureURL(img["url"].serverText());
    }
    return cell;
}

std::shared_ptr<TableViewCell> QuestionSection::optionCell(std::size_t index) const {
    // Options take taps only until the question is answered.
    auto cell = makeCell("cscelltwo", !answered_);
    auto label = addLabel(*cell, 5003, frame_.itemRect(index), 15);
    // An option with no prepared content keeps an empty label instead of reading past the list.
    if (index < frame_.itemContent().size() && frame_.itemContent()[index])
        label->setAttributedText(*frame_.itemContent()[index]);
    // Answered wins; otherwise no live answer yet means Open, and any pick means Selecting.
    const auto state = answered_ ? QuestionMarks::State::Answered
                                 : (live_.empty() ? QuestionMarks::State::Open : QuestionMarks::State::Selecting);
    const QuestionMarks marks(question_, live_, state, isTestStyle());
    addImage(*cell, 5004, Rect(15, 8, 30, 30), marks.badge(index));
    return cell;
}

std::shared_ptr<TableViewCell> QuestionSection::dontKnowCell() const {
    auto cell = makeCell("cscellthr", !answered_);
    // Clipping hides the label and icon when rowHeight gives this row zero height.
    cell->setClipsToBounds(true);
    auto label = addLabel(*cell, 5005, Rect(55, 0, viewWidth_ - 70, 50), 15);
    label->setNumberOfLines(1);
    label->setText("不会");
    addImage(*cell, 5006, Rect(15, 8, 32, 32), "n_no");
    return cell;
}

std::shared_ptr<TableViewCell> QuestionSection::answerLineCell() const {
    auto cell = makeCell("cscellfou", false);
    cell->setClipsToBounds(true);
    auto rule = std::make_shared<View>(Rect(0, 30, viewWidth_, 0.5));
    rule->setTag(5007);
    rule->setBackgroundColor(Theme::colour(Theme::color_4));
    cell->contentView()->addSubview(rule);
    // The answer line always draws marks in the answered state, whatever the question's state.
    const QuestionMarks marks(question_, live_, QuestionMarks::State::Answered);
    const long long type = question_["type"].intValue();
    // The analysis writes the answers as the reports do; the practice keeps its own forms.
    const std::string right =
        isAnalysisStyle() ? AnswerModel::displayCorrect(type, question_["correct"]) : marks.rightAnswerText();
    const std::string user =
        isAnalysisStyle() ? AnswerModel::displayAnswer(type, Value(live_)) : marks.userAnswerText();
    auto label = addLabel(*cell, 5008, Rect(15, 40, viewWidth_ - 30, 50), 15);
    label->setAttributedText(AttributedTexts::fourParts(Value("正确答案是 "), Color::black(), Value(right),
                                                        Theme::colour(Theme::bgcolor_2), Value(" , 你的答案是 "),
                                                        Color::black(), Value(user), Color::fromHex(0xff0000)));
    // The label shrinks to its text within the 50 points below the rule.
    label->sizeToFit();
    return cell;
}

std::shared_ptr<TableViewCell> QuestionSection::analysisCell(QuestionPageHost& host) const {
    auto cell = makeCell("cscellfiv", false);
    const Value& analyze = frame_.model().analyze();
    const Value by = analyze["by"];
    auto avatar = addImage(*cell, 5009, Rect(20, 16, 34, 34), "");
    avatar->setImageWithURL(by["icon"].serverText(), Image::named("icon_def"));
    // A taller author line (a wrapped introduction) moves the bubble and the card down.
    const AuthorLine& line = frame_.author();
    const double below = line.extraHeight();
    auto name = line.makeLabel();
    name->setTag(5010);
    cell->contentView()->addSubview(name);
    auto author = std::make_shared<Button>(Rect(20, 16, viewWidth_ - 77, line.frame().height()));
    // The button's tag is the question index.
    author->setTag(static_cast<int>(q_));
    author->addTarget(ControlEvent::TouchUpInside,
                      [&host, q = q_](const std::shared_ptr<Control>&) { host.pageAuthorTapped(q); });
    cell->contentView()->addSubview(author);

    // The card sits below the avatar and moves down by the author line's extra height.
    auto card = std::make_shared<View>(Rect(10, 71.5 + below, viewWidth_ - 20, frame_.jxHeight() + 50));
    card->setTag(5012);
    card->setBackgroundColor(Color::white());
    card->setCornerRadius(5);
    card->setBorderWidth(0.5);
    card->setBorderColor(Color::fromHex(0xe2e2e2));
    cell->contentView()->addSubview(card);
    auto title = std::make_shared<Label>(Rect(10, 0, viewWidth_ - 40, 40));
    title->setTag(5013);
    title->setFont(Font::system(15));
    title->setTextColor(Theme::colour(Theme::fontcolor_7));
    title->setText("解析");
    card->addSubview(title);
    auto text = std::make_shared<RichTextLabel>(Rect(10, 40, viewWidth_ - 40, frame_.jxHeight()));
    text->setTag(5014);
    text->setStyle(FrameModel::analysisStyle());
    text->setText(analyze["content"].serverText());
    text->setDelegate(host.pageLinkDelegate());
    card->addSubview(text);
    // The small icon sits 5 under the author line, whatever its height.
    addImage(*cell, 5015, Rect(25, line.frame().maxY() + 5, 20, 17), "textv_s");
    return cell;
}

std::shared_ptr<TableViewCell> QuestionSection::pointsCell(QuestionPageHost& host) const {
    auto cell = makeCell("cscellsix", false);
    const Value& points = frame_.model().points();
    // With no points the row stays empty, at whatever height pointsHeight gives.
    if (!points.isArray() || points.count() == 0) return cell;
    // The analysis sets its title a size smaller, in a lower row, than the practice screen does.
    const bool analysis = isAnalysisStyle();
    // Tag 0 leaves the heading out of the numbered tags.
    auto heading = addLabel(*cell, 0, Rect(15, 0, viewWidth_ - 30, analysis ? 30 : 34), analysis ? 15 : 16);
    heading->setText("考点");
    const auto& rects = frame_.pointRects();
    // Each rect is paired with the point at the same index, so pointRects must hold one rect for
    // each point.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        auto tag = std::make_shared<Button>(rects[i]);
        tag->setTitle(points[i]["n"].serverText());
        tag->setTitleColor(Theme::colour(Theme::fontcolor_1));
        tag->titleLabel()->setFont(Font::system(14));
        tag->setBackgroundColor(Theme::colour(Theme::bgcolor_2));
        tag->setCornerRadius(13);
        // The id travels as its own text: a non-numeric id must not open another point.
        tag->addTarget(ControlEvent::TouchUpInside,
                       [&host, id = points[i]["id"].serverText()](const auto&) { host.pagePointTapped(id); });
        cell->contentView()->addSubview(tag);
    }
    return cell;
}
