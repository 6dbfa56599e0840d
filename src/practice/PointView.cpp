/*
 * Builds the key-point panel from top to bottom in fixed columns. Everything below the point's
 * name is placed relative to the name's bottom edge t, and the panel is then sized kWidth wide by
 * t + 165 high. showPointWithID asks for the point's info and, in the reply handler, builds a
 * fresh panel and shows it in the shared popup.
 */
#include "practice/PointView.h"

#include <algorithm>

#include "core/Theme.h"
#include "core/ApiCall.h"
#include "core/AppUtils.h"
#include "core/AttributedTexts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

namespace {

const Color kGrey = Color::fromHex(0x808080);
const Color kDarkGrey = Color::fromHex(0x4c4c4c);

// A grey 15-point caption. The label is returned, but no caller here uses it.
std::shared_ptr<Label> addLabel(View& panel, Rect frame, const std::string& text) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::system(15));
    label->setTextColor(kGrey);
    label->setText(text);
    panel.addSubview(label);
    return label;
}

// The count in 17 points followed by a 12-point unit, both dark grey. The count keeps the reply's
// own text.
void addCount(View& panel, Rect frame, const Value& count) {
    auto label = std::make_shared<Label>(frame);
    label->setTextColor(kDarkGrey);
    label->setAttributedText(AttributedTexts::twoParts(Value(count.serverText()), kDarkGrey, Font::system(17),
                                                       Value(" 道"), kDarkGrey, Font::system(12)));
    panel.addSubview(label);
}

}  // namespace

PointView::PointView() {
    setBackgroundColor(Color::white());
    setCornerRadius(5);
}

// Every call adds a new set of subviews and never removes old ones, so a second call stacks a
// second set on the panel.
void PointView::setDataSource(const Value& data) {
    dataSource_ = data;
    addLabel(*this, Rect(15, 15, 250, 20), "考点 :");
    auto name = std::make_shared<Label>(Rect(15, 42, 250, 20));
    name->setFont(Font::system(15));
    name->setTextColor(kDarkGrey);
    name->setNumberOfLines(0);
    // When the point text yields nothing, the name gets zero height, t becomes 42 and every row
    // below moves up.
    if (auto text = AttributedTexts::lineSpaced(data["points"], 7)) {
        name->setAttributedText(*text);
        name->sizeToFit();
    } else {
        name->setFrame(Rect(15, 42, 250, 0));
    }
    addSubview(name);
    // If the name ends at 62, the captions sit at 89, the counts at 116, the frequency caption at
    // 163 and the stars at 190, and the panel is 227 high.
    const double t = name->frame().maxY();

    addLabel(*this, Rect(15, t + 27, 125, 20), "练题量 :");
    addCount(*this, Rect(15, t + 54, 125, 20), data["exe_c"]);
    addLabel(*this, Rect(140, t + 27, 125, 20), "待巩固错题 :");
    addCount(*this, Rect(140, t + 54, 125, 20), data["wro_d"]);
    addLabel(*this, Rect(15, t + 101, 250, 20), "考频 :");
    // A negative or oversized kpl gives 0 to 9 stars. With 9 stars at a 29-point step, the last
    // one spans 247 to 269, inside the 280-wide panel.
    const long long stars = std::clamp<long long>(data["kpl"].intValue(), 0, kMaxStars);
    const std::string icon = Theme::iconURL("kaopin");
    for (long long i = 0; i < stars; ++i) {
        auto star = std::make_shared<ImageView>(Rect(15 + 29.0 * static_cast<double>(i), t + 128, 22, 22));
        // The stars are tagged 1 to `stars`, in order from left to right.
        star->setTag(static_cast<int>(i) + 1);
        // With an empty icon URL the stars are still added and laid out, only without an image.
        if (!icon.empty()) star->setImageWithURL(icon);
        addSubview(star);
    }
    setFrame(Rect(0, 0, kWidth, t + 165));
}

void PointView::showPointWithID(const std::string& pointId, const std::shared_ptr<ViewController>& screen) {
    // A null screen, or a screen with no tab bar controller, leaves the request with no indicator
    // view.
    auto tabs = screen ? screen->tabBarController() : nullptr;
    ApiCall("get_point_info", Value::dictionary({{"point_id", pointId}}))
        .forScreen(screen)
        .indicatorOn(tabs ? tabs->view() : nullptr)
        .send([](const Value& data) {
            auto panel = std::make_shared<PointView>();
            const auto& popup = Popup::shared();
            // The close button is placed before the panel is shown.
            popup->setCloseButtonPlacement(PopupCloseButtonPlacement::RightCorner);
            panel->setDataSource(data);
            popup->show(panel, true);
        });
}
