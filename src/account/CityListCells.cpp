/*
 * Builds the views of the exam-city list. Each call makes a new view or cell (every cell with the
 * reuse name "cell") and styles it with Theme colours, falling back to dark grey. The section
 * header matches the table's header height. The current-city row is drawn from a CurrentCityRow
 * state. City rows take their mark from CityListModel::markOf. The hot-city grid lays its buttons
 * out in CityListModel::kHotColumns columns and CityListModel::kRowHeight rows, so its drawing
 * agrees with CityListModel::hotGridHeight.
 */
#include "account/CityListCells.h"

#include "account/CityListModel.h"
#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace {

// The header fill, also used as the highlighted background of each hot-city button.
const Color kHeaderGrey = Color::fromHex(0xf6f6f6);
constexpr const char* kReuse = "cell";

}  // namespace

std::shared_ptr<View> CityListCells::header(double width, const std::string& title) {
    // The header is width - 25 wide and kHeaderHeight tall, the same height CityListTable reports
    // for every header, so the grey band fills the header slot.
    auto view = std::make_shared<View>(Rect(0, 0, width - 25, kHeaderHeight));
    view->setBackgroundColor(kHeaderGrey);
    auto label = std::make_shared<Label>(Rect(15, 0, width - 25, kHeaderHeight));
    label->setFont(Font::system(15));
    label->setBackgroundColor(Color::clear());
    label->setText(title);
    view->addSubview(label);
    return view;
}

std::shared_ptr<TableViewCell> CityListCells::currentCity(const CurrentCityRow& row) {
    auto cell = std::make_shared<TableViewCell>(kReuse);
    // Located shows the name and its detail in two styles, with a checkmark only when the row asks
    // for one. Locating shows one plain grey line. Failed shows two parts in smaller fonts.
    switch (row.state) {
    case CurrentCityRow::State::Located:
        cell->textLabel()->setAttributedText(AttributedTexts::twoParts(
            row.text, Theme::colour(Theme::bgcolor_2, Color::darkGray()), Font::system(16), row.detail,
            Theme::colour(Theme::fontcolor_7, Color::darkGray()), Font::system(14)));
        if (row.checkmark) cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
        break;
    case CurrentCityRow::State::Locating:
        cell->textLabel()->setText(row.text);
        cell->textLabel()->setFont(Font::system(14));
        cell->textLabel()->setTextColor(Theme::colour(Theme::fontcolor_4, Color::darkGray()));
        break;
    case CurrentCityRow::State::Failed:
        cell->textLabel()->setAttributedText(AttributedTexts::twoParts(
            row.text, Theme::colour(Theme::fontcolor_4, Color::darkGray()), Font::system(14), row.detail,
            Theme::colour(Theme::fontcolor_7, Color::darkGray()), Font::system(13)));
        break;
    }
    return cell;
}

std::shared_ptr<TableViewCell> CityListCells::hotGrid(double width, const std::vector<Value>& hot,
                                                      const std::function<void(std::size_t)>& tapped) {
    auto cell = std::make_shared<TableViewCell>(kReuse);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // The 75 points are the two 15-point side margins, two 10-point gaps and room beside the grid.
    // For example, a width of 375 gives (375 - 75) / 3 = 100 per button, placed at x = 15, 125 and
    // 235.
    const double buttonWidth = (width - 75) / CityListModel::kHotColumns;
    for (std::size_t i = 0; i < hot.size(); ++i) {
        const double column = static_cast<double>(i % CityListModel::kHotColumns);
        const std::size_t rowIndex = i / CityListModel::kHotColumns;
        const double row = static_cast<double>(rowIndex);
        auto button = Button::create();
        // Rows are kRowHeight (44) apart and buttons are 34 tall, which leaves a 10-point gap
        // between rows. Seven cities make three rows; the last button sits at y = 15 + 88 = 103
        // and ends at 137, inside the 152-point height that hotGridHeight(7) gives.
        button->setFrame(Rect(15 + (buttonWidth + 10) * column, 15 + CityListModel::kRowHeight * row, buttonWidth, 34));
        button->setTitle(hot[i]["n"].shownText());
        button->setTitleColor(Theme::colour(Theme::fontcolor_3, Color::darkGray()));
        button->titleLabel()->setFont(Font::system(16));
        button->setBackgroundImage(Image::withColor(kHeaderGrey), ControlState::Highlighted);
        button->setBorderWidth(0.5);
        button->setBorderColor(Theme::colour(Theme::fontcolor_7, Color::darkGray()));
        // The tag and the captured index are both the city's position in the hot list, the value
        // CityListModel::hotCityAt expects.
        button->setTag(static_cast<int>(i));
        // The lambda holds its own copy of `tapped` and `i`. An empty callback makes a tap do
        // nothing.
        button->addTarget(ControlEvent::TouchUpInside, [tapped, i](const std::shared_ptr<Control>&) {
            if (tapped) tapped(i);
        });
        cell->contentView()->addSubview(button);
    }
    return cell;
}

std::shared_ptr<TableViewCell> CityListCells::city(const Value& city, const Value& chooseLocation,
                                                   const Value& currenLocation, bool locationSuccess) {
    auto cell = std::make_shared<TableViewCell>(kReuse);
    cell->textLabel()->setText(city["n"].shownText());
    cell->textLabel()->setFont(Font::system(16));
    // markOf checks the chosen city before the located one, so a city that is both chosen and
    // located gets the checkmark.
    switch (CityListModel::markOf(city, chooseLocation, currenLocation, locationSuccess)) {
    case CityListModel::CityMark::Chosen:
        cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
        cell->textLabel()->setTextColor(Theme::colour(Theme::bgcolor_2, Color::darkGray()));
        break;
    case CityListModel::CityMark::Located:
        cell->textLabel()->setTextColor(Theme::colour(Theme::bgcolor_2, Color::darkGray()));
        break;
    case CityListModel::CityMark::Plain:
        cell->textLabel()->setTextColor(Theme::colour(Theme::fontcolor_3, Color::darkGray()));
        break;
    }
    return cell;
}
