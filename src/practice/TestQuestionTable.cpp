/*
 * Shows one question of a timed test as a table and sends option taps back. create builds the
 * layout model from the question, keeps the answer getter and the tap callback, and makes itself
 * the table's delegate and data source. Row 0 is the stem, rows 1 to the option count are the
 * options, and one empty row follows. Each option's badge is picked from the current answer
 * whenever its cell is built, so reloading a row shows a changed answer. A tap only calls
 * onOption_; redrawing is left to its handler.
 */
#include "practice/TestQuestionTable.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "practice/AnswerMarking.h"
#include "practice/AnswerModel.h"
#include "practice/ModelText.h"

namespace {

Color questionTextColor() { return ColorConfig::shared().fontcolor_3().value_or(Color::rgb(51, 51, 51)); }

std::shared_ptr<TableViewCell> plainCell() {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "stcell");
    cell->setBackgroundColor(std::nullopt);
    return cell;
}

}  // namespace

std::shared_ptr<TestQuestionTable> TestQuestionTable::create(
    const Value& question, Rect frame, std::function<std::string()> answer,
    std::function<void(const std::string& no, const std::string& key)> onOption) {
    std::shared_ptr<TestQuestionTable> table(new TestQuestionTable());
    table->frame_.setModel(ExerciseModel(question), TextMeasurer::shared(), Screen::main().size().width);
    table->answer_ = std::move(answer);
    table->onOption_ = std::move(onOption);
    table->tableView_ = std::make_shared<TableView>(frame, TableViewStyle::Plain);
    table->tableView_->setBackgroundColor(AppUtils::callColorFromHexRGB(Value("f1f1f1")));
    // The tag is the question's `no` as an integer minus one: a `no` of 5 tags the table 4.
    table->tableView_->setTag(static_cast<int>(question["no"].intValue()) - 1);
    table->tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->tableView_->setTableFooterView(std::make_shared<View>());
    table->tableView_->setDelegate(table);
    table->tableView_->setDataSource(table);
    return table;
}

std::string TestQuestionTable::badgeName(int row) const {
    const ExerciseModel& model = frame_.model();
    // Option rows start at 1, so row 2 reads option 1.
    const std::string key = modelText(model.opt()[row - 1]["k"]);
    const std::string answer = answer_ ? answer_() : std::string();
    const std::string number = std::to_string(row);
    // Types 1, 3 and 4 compare the whole answer with the key; any other type looks for the key
    // among the answer's split keys. For type 1, key "B" and answer "B", row 2 gives "r_2".
    switch (model.type()) {
    case 1:
        return (answer == key ? "r_" : "n_") + number;
    case 3:
    case 4:
        return (answer == key ? "rpd_" : "npd_") + number;
    default: {
        const auto keys = AnswerModel::keys(answer, AnswerModel::kRecordSeparator);
        const bool chosen = std::find(keys.begin(), keys.end(), key) != keys.end();
        return (chosen ? "dr_" : "dn_") + number;
    }
    }
}

// The two extra rows are the stem and the trailing empty row.
int TestQuestionTable::numberOfRows(TableView&, int) { return optionCount() + 2; }

std::optional<double> TestQuestionTable::heightForRow(TableView&, const IndexPath& indexPath) {
    const int row = indexPath.row;
    if (row == 0) {
        const Rect title = frame_.titleF();
        const double icon = frame_.iconF().height();
        // The title's bottom plus the picture and 25 of spacing, or 15 without a picture: a title
        // ending at 80 with a picture 100 high gives 205.
        return title.minY() + title.height() + (icon > 0 ? icon + 25 : 15);
    }
    if (row > optionCount()) return kEmptyRowHeight;
    const Rect item = frame_.itemRect(static_cast<std::size_t>(row - 1));
    const double height = item.minY() + item.height();
    // An option whose bottom lands at exactly 50 keeps 50; any other gets 14 added, so a bottom at
    // 60 gives 74.
    return height == 50 ? 50 : height + 14;
}

std::shared_ptr<TableViewCell> TestQuestionTable::cellForRow(TableView&, const IndexPath& indexPath) {
    if (indexPath.row == 0) return stemCell();
    if (indexPath.row > optionCount()) {
        auto cell = plainCell();
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        return cell;
    }
    return optionCell(indexPath.row);
}

std::shared_ptr<TableViewCell> TestQuestionTable::stemCell() const {
    auto cell = plainCell();
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    auto label = std::make_shared<Label>(frame_.titleF());
    label->setFont(Font::system(15));
    label->setTextColor(questionTextColor());
    label->setNumberOfLines(0);
    // The stem text is optional in the layout model; without it the label stays empty.
    if (frame_.content()) label->setAttributedText(*frame_.content());
    cell->contentView()->addSubview(label);
    const Value& img = frame_.model().img();
    if (img.isDictionary() && !AppUtils::valString(img["url"])) {
        const Rect icon = frame_.iconF();
        // Placed 10 below the stem label, at the size the layout model gave the picture.
        auto picture = std::make_shared<ImageView>(Rect(15, label->frame().maxY() + 10, icon.width(), icon.height()));
        picture->setImageWithURL(img["url"].text());
        cell->contentView()->addSubview(picture);
    }
    return cell;
}

std::shared_ptr<TableViewCell> TestQuestionTable::optionCell(int row) const {
    auto cell = plainCell();
    auto badge = std::make_shared<ImageView>(Rect(15, 8, 30, 30));
    badge->setImage(Image::named(badgeName(row)));
    cell->contentView()->addSubview(badge);
    auto label = std::make_shared<Label>(frame_.itemRect(static_cast<std::size_t>(row - 1)));
    label->setFont(Font::system(15));
    label->setTextColor(questionTextColor());
    label->setNumberOfLines(0);
    const auto& content = frame_.itemContent();
    // Guards against itemContent being shorter than the options or holding no text for this row.
    if (static_cast<std::size_t>(row - 1) < content.size() && content[row - 1]) label->setAttributedText(*content[row - 1]);
    cell->contentView()->addSubview(label);
    return cell;
}

void TestQuestionTable::didSelectRow(TableView& table, const IndexPath& indexPath) {
    // Only option rows send taps; the stem and the empty row are just deselected.
    if (indexPath.row >= 1 && indexPath.row <= optionCount() && onOption_)
        onOption_(no(), modelText(frame_.model().opt()[indexPath.row - 1]["k"]));
    table.deselectRow(indexPath, true);
}
