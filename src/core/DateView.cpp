/*
 * Builds the whole panel in setCurrenDate: a date picker above two half-width buttons, both drawn
 * from theme colours when set. The picker is tagged so doneAction can find it again among the
 * subviews, format its day with the same pattern used to read the starting day, and hand that text
 * to the stored block. Both buttons end by hiding the shared popup, so the panel expects to be
 * shown inside it.
 */
#include "core/DateView.h"

#include "core/DeviceFacts.h"
#include "core/Theme.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Popup.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kDayPattern = "yyyy/MM/dd";
constexpr const char* kLastDay = "2050/12/31";

// Either theme colour that is unset leaves the button's default for that part.
std::shared_ptr<Button> makeButton(const std::string& title, Rect frame) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title);
    if (auto color = Theme::colourIfSet(Theme::fontcolor_1)) button->setTitleColor(*color);
    if (auto color = Theme::colourIfSet(Theme::bgcolor_2)) button->setBackgroundImage(Image::withColor(*color));
    button->titleLabel()->setFont(Font::system(15));
    return button;
}

}  // namespace

DateView::DateView() : DateView(Rect()) {}

DateView::DateView(Rect frame) : View(frame) { setBackgroundColor(Color::white()); }

DateView::~DateView() = default;

void DateView::setCurrenDate(const Value& date) {
    // The panel sizes itself to 280 × 240 whatever frame it was made with.
    setFrame(Rect(0, 0, kWidth, kHeight));
    setClipsToBounds(true);

    const DateFormatter formatter(kDayPattern);
    const double now = DeviceFacts::currentTime();
    double start = now;
    // A day the formatter cannot read falls back to now.
    if (!date.isBlank()) start = formatter.parse(date.text()).value_or(now);

    auto picker = std::make_shared<DatePicker>(Rect(0, 0, kWidth, kHeight - kButtonHeight));
    picker->setTag(kPickerTag);
    picker->setBackgroundColor(Color::white());
    picker->setMode(DatePickerMode::Date);
    // The fixed last day is parsed with the same pattern as the starting day.
    picker->setMaximumDate(formatter.parse(kLastDay));
    picker->setMinimumDate(now);
    picker->setDate(start, true);  // the limits keep a past day on today
    addSubview(picker);

    const double half = kWidth / 2;
    const double top = kHeight - kButtonHeight;
    auto cancel = makeButton("取消", Rect(0, top, half, kButtonHeight));
    cancel->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &DateView::cancelAction));
    addSubview(cancel);
    auto done = makeButton("确定", Rect(half, top, half, kButtonHeight));
    done->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &DateView::doneAction));
    addSubview(done);

    // A 1-point white line at the middle separates the two buttons.
    auto divider = std::make_shared<View>(Rect(half, top, 1, kButtonHeight));
    divider->setBackgroundColor(Color::white());
    addSubview(divider);
}

void DateView::cancelAction() { Popup::shared()->hide(true); }

void DateView::doneAction() {
    // The picker is found by its tag; if it is missing, no day is handed over but the popup still
    // closes.
    if (auto picker = std::dynamic_pointer_cast<DatePicker>(viewWithTag(kPickerTag))) {
        const std::string day = DateFormatter::format(kDayPattern, picker->date());
        // The block is copied first, so a block that replaces or clears dateBlock_ while running
        // does not destroy itself mid-call; an unset block is skipped.
        if (const DateBlock block = dateBlock_) block(day);
    }
    // Closes after the block has run, whether or not a day was handed over.
    cancelAction();
}
