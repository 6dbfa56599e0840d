#include "account/CityListCells.h"

#include "account/CityListModel.h"
#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kHeaderGrey = "f6f6f6";
constexpr const char* kReuse = "cell";

Color themed(std::optional<Color> colour) { return colour.value_or(Color::darkGray()); }

}  // namespace

std::shared_ptr<View> CityListCells::header(double width, const std::string& title) {
    auto view = std::make_shared<View>(Rect(0, 0, width - 25, kHeaderHeight));
    view->setBackgroundColor(AppUtils::callColorFromHexRGB(kHeaderGrey));
    auto label = std::make_shared<Label>(Rect(15, 0, width - 25, kHeaderHeight));
    label->setFont(Font::system(15));
    label->setBackgroundColor(Color::clear());
    label->setText(title);
    view->addSubview(label);
    return view;
}

std::shared_ptr<TableViewCell> CityListCells::currentCity(const CurrentCityRow& row) {
    const ColorConfig& theme = ColorConfig::shared();
    auto cell = std::make_shared<TableViewCell>(kReuse);
    switch (row.state) {
    case CurrentCityRow::State::Located:
        cell->textLabel()->setAttributedText(
            AppUtils::setAttrFirstString(row.text, themed(theme.bgcolor_2()), Font::system(16), row.detail,
                                         themed(theme.fontcolor_7()), Font::system(14)));
        if (row.checkmark) cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
        break;
    case CurrentCityRow::State::Locating:
        cell->textLabel()->setText(row.text);
        cell->textLabel()->setFont(Font::system(14));
        cell->textLabel()->setTextColor(themed(theme.fontcolor_4()));
        break;
    case CurrentCityRow::State::Failed:
        cell->textLabel()->setAttributedText(
            AppUtils::setAttrFirstString(row.text, themed(theme.fontcolor_4()), Font::system(14), row.detail,
                                         themed(theme.fontcolor_7()), Font::system(13)));
        break;
    }
    return cell;
}

std::shared_ptr<TableViewCell> CityListCells::hotGrid(double width, const std::vector<Value>& hot,
                                                      const std::function<void(std::size_t)>& tapped) {
    const ColorConfig& theme = ColorConfig::shared();
    auto cell = std::make_shared<TableViewCell>(kReuse);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    const double buttonWidth = (width - 75) / CityListModel::kHotColumns;
    for (std::size_t i = 0; i < hot.size(); ++i) {
        const double column = static_cast<double>(i % CityListModel::kHotColumns);
        const std::size_t rowIndex = i / CityListModel::kHotColumns;
        const double row = static_cast<double>(rowIndex);
        auto button = Button::create();
        button->setFrame(Rect(15 + (buttonWidth + 10) * column, 15 + CityListModel::kRowHeight * row, buttonWidth, 34));
        button->setTitle(hot[i]["n"].text());
        button->setTitleColor(themed(theme.fontcolor_3()));
        button->titleLabel()->setFont(Font::system(16));
        button->setBackgroundImage(AppUtils::callImageWithColor(AppUtils::callColorFromHexRGB(kHeaderGrey)),
                                   ControlState::Highlighted);
        button->setBorderWidth(0.5);
        button->setBorderColor(themed(theme.fontcolor_7()));
        button->setTag(static_cast<int>(i));
        button->addTarget(ControlEvent::TouchUpInside, [tapped, i](const std::shared_ptr<Control>&) {
            if (tapped) tapped(i);
        });
        cell->contentView()->addSubview(button);
    }
    return cell;
}

std::shared_ptr<TableViewCell> CityListCells::city(const Value& city, const Value& chooseLocation,
                                                   const Value& currenLocation, bool locationSuccess) {
    const ColorConfig& theme = ColorConfig::shared();
    auto cell = std::make_shared<TableViewCell>(kReuse);
    cell->textLabel()->setText(city["n"].text());
    cell->textLabel()->setFont(Font::system(16));
    switch (CityListModel::markOf(city, chooseLocation, currenLocation, locationSuccess)) {
    case CityListModel::CityMark::Chosen:
        cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
        cell->textLabel()->setTextColor(themed(theme.bgcolor_2()));
        break;
    case CityListModel::CityMark::Located: cell->textLabel()->setTextColor(themed(theme.bgcolor_2())); break;
    case CityListModel::CityMark::Plain: cell->textLabel()->setTextColor(themed(theme.fontcolor_3())); break;
    }
    return cell;
}
