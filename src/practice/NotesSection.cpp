/*
 * Builds the notes section of a question's table from lookup values taken at construction: the
 * question's id, its first own note, the other notes and the favourite flag. Rows run header (0),
 * own note (1), one row per other note, then a more row only when others exist. rowHeight lays
 * each note out with the same NotesFrame as its cell, so heights and cells agree. Taps go to the
 * host with the question index.
 */
#include "practice/NotesSection.h"

#include "core/Theme.h"
#include "core/AttributedTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "practice/NotesFrame.h"
#include "practice/PageTheme.h"
#include "practice/QuestionLookups.h"
#include "platform/UsingPlatform.h"

namespace {

// Cell and content view both take the page background of the host's mode, and rows show no
// selection highlight.
std::shared_ptr<TableViewCell> makeCell(const char* identifier, QuestionPageHost::Mode mode) {
    auto cell = std::make_shared<TableViewCell>(identifier);
    cell->setBackgroundColor(pageBackground(mode));
    cell->contentView()->setBackgroundColor(pageBackground(mode));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::shared_ptr<Button> textButton(Rect frame, const std::string& title, Color color, double fontSize) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title);
    button->setTitleColor(color);
    button->titleLabel()->setFont(Font::system(fontSize));
    // Right alignment keeps the title against the button's right edge, which the callers place 15
    // from the view's right edge.
    button->setContentHorizontalAlignment(ContentHorizontalAlignment::Right);
    return button;
}

using Theme::setStyleIcon;

}  // namespace

NotesSection::NotesSection(const QuestionPageHost& host, std::size_t q)
    : host_(host), q_(q), qid_(host.pageQuestion(q)["qid"]), own_(host.pageLookups().meNotes(qid_)[0]),
      others_(host.pageLookups().otherNotes(qid_)), collected_(host.pageLookups().isCollected(qid_)),
      viewWidth_(host.pageViewWidth()) {
    // A missing or non-dictionary own note becomes an empty dictionary, so its fields read blank
    // and hasOwnNote is false.
    if (!own_.isDictionary()) own_ = Value::dictionary();
}

double NotesSection::rowHeight(std::size_t row) const {
    if (row == 0) return 40;
    // Row 1 is always the own note; rows 2 to otherCount() + 1 are other notes. setSelfNotes comes
    // before setModel, since the form only counts when the model is set.
    if (row == 1 || row < otherCount() + 2) {
        NotesFrame frame;
        frame.setSelfNotes(row == 1);
        frame.setModel(NotesModel(row == 1 ? own_ : others_[row - 2]), host_.pageMeasurer(), host_.pageScreenWidth());
        return frame.cellHeight();
    }
    // With two other notes the rows run 0 to 4, and row 4, the more row, is 35 high; any later row
    // gets 0.
    return row == otherCount() + 2 && otherCount() > 0 ? 35 : 0;
}

std::shared_ptr<TableViewCell> NotesSection::cell(std::size_t row, QuestionPageHost& host) const {
    if (row == 0) return headerCell(host);
    if (row == 1) return noteCell(own_, true);
    if (row < otherCount() + 2) return noteCell(others_[row - 2], false);
    // The row after the last other note; rowCount only reaches it when others exist.
    return moreCell(host);
}

std::shared_ptr<TableViewCell> NotesSection::headerCell(QuestionPageHost& host) const {
    auto cell = makeCell("tsonecell", host_.pageMode());
    auto label = std::make_shared<Label>(Rect(15, 0, 100, 40));
    label->setTag(6001);
    label->setFont(Font::system(16));
    label->setTextColor(Theme::colour(Theme::fontcolor_4));
    label->setText("学习笔记");
    cell->contentView()->addSubview(label);
    // The button spans viewWidth − 100 to viewWidth − 15; its title says edit when the own note
    // has a time text, add otherwise.
    auto write = textButton(Rect(viewWidth_ - 100, 0, 85, 40), hasOwnNote() ? "编辑笔记" : "添加笔记",
                            Theme::colour(Theme::bgcolor_2), 13);
    write->setTag(static_cast<int>(q_) + 1000);
    // The host is captured by reference, so the cell must not outlive it; the question index, not
    // the qid, is passed.
    write->addTarget(ControlEvent::TouchUpInside, [&host, q = q_](const auto&) { host.pageWriteNote(q); });
    cell->contentView()->addSubview(write);
    return cell;
}

std::shared_ptr<TableViewCell> NotesSection::noteCell(const Value& note, bool self) const {
    auto cell = makeCell(self ? "mecell" : "othercell", host_.pageMode());
    NotesFrame frame;
    frame.setSelfNotes(self);
    const NotesModel model(note);
    frame.setModel(model, host_.pageMeasurer(), host_.pageScreenWidth());
    const Color faint = Theme::colour(Theme::fontcolor_7);
    const auto align = self ? TextAlignment::Left : TextAlignment::Right;

    auto avatar = std::make_shared<ImageView>(frame.headRect());
    avatar->setTag(6004);
    // Radius 17 on a 35-point square makes the avatar nearly round.
    avatar->setCornerRadius(17);
    avatar->setClipsToBounds(true);
    avatar->setImageWithURL(model.icon(), Image::withColor(faint));
    cell->contentView()->addSubview(avatar);
    auto marker = std::make_shared<ImageView>(frame.iconRect());
    marker->setTag(7001);
    marker->setImage(Image::named(self ? "self_notes" : "other_notes"));
    cell->contentView()->addSubview(marker);
    auto line = std::make_shared<ImageView>(frame.lineRect());
    line->setTag(7002);
    line->setImage(Image::withColor(self ? Theme::colour(Theme::bgcolor_2) : Color::fromHex(0xcccccc)));
    cell->contentView()->addSubview(line);

    auto name = std::make_shared<Label>(frame.nameRect());
    name->setTag(6005);
    name->setTextAlignment(align);
    // Name and time share one label: the name in 15 points and the theme colour, two spaces, then
    // the time in 13 points, faint.
    name->setAttributedText(AttributedTexts::twoParts(Value(model.author_name() + "  "),
                                                      Theme::colour(Theme::bgcolor_2), Font::system(15),
                                                      Value(model.time_text()), faint, Font::system(13)));
    cell->contentView()->addSubview(name);
    auto content = std::make_shared<Label>(frame.contentRect());
    content->setTag(6007);
    content->setFont(Font::system(15));
    content->setNumberOfLines(0);
    content->setTextAlignment(align);
    // An own note with blank time text means the user has none, so its content is drawn faint.
    content->setTextColor(self && model.time_text().empty() ? faint : Theme::colour(Theme::fontcolor_3));
    content->setText(model.content());
    cell->contentView()->addSubview(content);
    return cell;
}

std::shared_ptr<TableViewCell> NotesSection::moreCell(QuestionPageHost& host) const {
    auto cell = makeCell("morecell", host_.pageMode());
    auto more = textButton(Rect(viewWidth_ - 125, 0, 110, 35), "查看全部笔记", Theme::colour(Theme::fontcolor_7), 15);
    more->setTag(static_cast<int>(q_) + 2000);
    more->addTarget(ControlEvent::TouchUpInside, [&host, q = q_](const auto&) { host.pageAllNotes(q); });
    cell->contentView()->addSubview(more);
    return cell;
}

std::shared_ptr<View> NotesSection::footer(QuestionPageHost& host) const {
    auto footer = std::make_shared<View>(Rect(0, 0, viewWidth_, kFooterHeight));
    footer->setBackgroundColor(Color::clear());
    const Color text = Theme::colour(Theme::fontcolor_3);

    // Favourite ends 20 left of centre and report starts 20 right of it: at width 375 they span
    // 96.5–167.5 and 207.5–297.5.
    auto collect = std::make_shared<Button>(Rect(viewWidth_ / 2 - 91, 30, 71, 30));
    collect->setTag(static_cast<int>(q_));
    collect->setTitle("未收藏");
    collect->setTitle("已收藏", ControlState::Selected);
    collect->setTitleColor(text);
    collect->setTitleColor(text, ControlState::Selected);
    collect->titleLabel()->setFont(Font::system(15));
    setStyleIcon(*collect, "shoucang_0", ControlState::Normal);
    setStyleIcon(*collect, "shoucang_1", ControlState::Selected);
    // Right inset 51 leaves the icon the left 20 of the 71 points; the title's −46 left inset
    // shifts the title left toward it.
    collect->setImageEdgeInsets(EdgeInsets{5, 0, 5, 71 - 20});
    collect->setTitleEdgeInsets(EdgeInsets{0, 25 - 71, 0, 0});
    // The selected state, titled 已收藏, comes from the flag taken at construction; the handler
    // passes the button itself to the host.
    collect->setSelected(collected_);
    collect->addTarget(ControlEvent::TouchUpInside, [&host, q = q_](const std::shared_ptr<Control>& sender) {
        host.pageCollectTapped(q, std::static_pointer_cast<Button>(sender));
    });
    footer->addSubview(collect);

    auto report = std::make_shared<Button>(Rect(viewWidth_ / 2 + 20, 30, 90, 30));
    report->setTag(static_cast<int>(q_));
    report->setTitle("错题举报");
    report->setTitleColor(text);
    report->titleLabel()->setFont(Font::system(15));
    setStyleIcon(*report, "jiucuo", ControlState::Normal);
    report->setImageEdgeInsets(EdgeInsets{5, 0, 5, 90 - 20});
    report->setTitleEdgeInsets(EdgeInsets{0, 40 - 90, 0, 0});
    report->addTarget(ControlEvent::TouchUpInside, [&host, q = q_](const auto&) { host.pageReportError(q); });
    footer->addSubview(report);
    return footer;
}
