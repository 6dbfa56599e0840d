/*
 * Computes a point row's frames and coloured statistics text, using only a detached Label to
 * measure the name. The constructor picks the tall or short height from the measured name, then
 * stacks title, statistics line, track and fill from the top. It fills the four statistics parts
 * from the point's statistics entry, and statisticsText joins them in order. Static helpers find a
 * point's statistics entry or a subject's points, and colour a rate by its figure's bands.
 */
#include "catalogue/PointRowLayout.h"

#include "core/AttributedTexts.h"
#include "core/IdKey.h"
#include "core/KeyedLookup.h"
#include "core/RateBars.h"
#include "core/Theme.h"
#include "platform/ui/Label.h"
#include "practice/FrameModel.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kMargin = 15;
constexpr double kGap = 8;
constexpr double kStatisticsHeight = 18;
constexpr double kTrackHeight = 6;
constexpr double kIconRightInset = 15;

constexpr ThemeColour kCaption = Theme::fontcolor_13;
constexpr ThemeColour kNoFigure = Theme::fontcolor_7;
constexpr ThemeColour kAboveBands = Theme::fontcolor_9;

// The colour bands of both figures; a rate outside its figure's bands (above them, or negative) gets
// kAboveBands.
struct Band {
    PointRowLayout::Figure figure;
    long long from;
    long long to;
    ThemeColour colour;
};
// Bands are inclusive at both ends. For example, WrongRate 10 gets fontcolor_3, while Practised 70
// lies above every Practised band and gets kAboveBands.
constexpr Band kBands[] = {
    {PointRowLayout::Figure::Practised, 0, 0, Theme::fontcolor_7},
    {PointRowLayout::Figure::Practised, 1, 69, Theme::fontcolor_3},
    {PointRowLayout::Figure::WrongRate, 0, 9, Theme::fontcolor_8},
    {PointRowLayout::Figure::WrongRate, 10, 79, Theme::fontcolor_3},
    {PointRowLayout::Figure::SuitePractised, 0, 0, Theme::fontcolor_7},
    {PointRowLayout::Figure::SuitePractised, 1, 9, Theme::fontcolor_8},
    {PointRowLayout::Figure::SuitePractised, 10, 79, Theme::fontcolor_3},
};

}  // namespace

double PointRowLayout::rowHeight(const Value& name, double screenWidth, const TextMeasurer& measurer) {
    const Rect measured = FrameModel::getSizeWithString(name, screenWidth, 20, kNameFontSize, measurer);
    // A name measured wider than the screen less kNameRoom gives the tall height; otherwise the
    // row is short.
    return measured.width() > screenWidth - kNameRoom ? kTallHeight : kShortHeight;
}

ThemeColour PointRowLayout::bandColour(Figure figure, const Value& rate) {
    // A blank wrong rate has no figure at all, so it takes kNoFigure before any band is checked.
    if (figure == Figure::WrongRate && rate.isBlank()) return kNoFigure;
    const long long value = rate.intValue();
    for (const Band& band : kBands)
        if (band.figure == figure && value >= band.from && value <= band.to) return band.colour;
    return kAboveBands;
}

Value PointRowLayout::statisticsOf(const Value& statisticsList, const Value& pointId) {
    // A list that is not an array, or an entry that is not a dictionary, gives an empty Value,
    // which the constructor treats as no statistics.
    if (!statisticsList.isArray()) return Value();
    // Entries are matched on "id", with the point id passed through idKey before the lookup.
    const Value entry = KeyedLookup::byId(statisticsList, "id")[idKey(pointId)];
    return entry.isDictionary() ? entry : Value();
}

Value PointRowLayout::subjectPoints(const Value& progressList, const Value& subject) {
    // Finds the subject's progress entry by its "k" text and returns that entry's "points".
    return KeyedLookup::byText(progressList, "k")[subject.serverText()]["points"];
}

PointRowLayout::PointRowLayout(const Value& point, const Value& statistics, double screenWidth,
                               const TextMeasurer& measurer)
    : height_(rowHeight(point["n"], screenWidth, measurer)), title_(point["n"].serverText()) {
    const bool tall = height_ == kTallHeight;
    Label title(tall ? Rect(kMargin, 10, screenWidth - 80, 40) : Rect(kMargin, 15, screenWidth - 80, 20));
    title.setFont(Font::system(kNameFontSize));
    title.setNumberOfLines(0);
    title.setText(title_);
    // The title keeps its origin and shrinks to the size its text needs within the box, so a
    // one-line name pulls everything below it upward.
    titleFrame_ = Rect(title.frame().origin, title.sizeThatFits(title.frame().size, measurer));

    // The statistics line sits 8 points under the title, and the 6-point track 8 points under
    // that. For example, a title ending at y 35 puts statistics at 43–61 and the track at 69.
    statisticsFrame_ = Rect(kMargin, titleFrame_.maxY() + kGap, screenWidth - 80, kStatisticsHeight);
    trackFrame_ = Rect(kMargin, statisticsFrame_.maxY() + kGap, screenWidth * kTrackRatio, kTrackHeight);
    // The fill starts zero-wide and stays that way when there are no statistics.
    fillFrame_ = Rect(trackFrame_.origin, Size{0, kTrackHeight});
    buttonFrame_ = Rect(screenWidth - kButtonWidth, 0, kButtonWidth, height_);
    // The icon is centred vertically, with (height − kButtonIconSize)/2 above and below and 15
    // points from the right.
    const double iconInset = (height_ - kButtonIconSize) / 2;
    buttonImageInsets_ = EdgeInsets{iconInset, 0, iconInset, kIconRightInset};
    lineFrame_ = Rect(0, height_ - 0.5, screenWidth, 0.5);

    if (!statistics.isDictionary()) {
        // Without a statistics entry the row reads 0 practised and " -- " for the wrong rate, both
        // in the no-figure colour.
        parts_ = {{"练题量 : ", kCaption}, {"0", kNoFigure}, {"        错题巩固 : ", kCaption}, {" -- ", kNoFigure}};
        return;
    }
    // tot_r sets the fill's width through RateBars, using the PastTrack limit against the track's
    // width.
    const double progress = static_cast<double>(statistics["tot_r"].intValue());
    fillFrame_.size.width =
        RateBars::width(RateBars::drawnRate(progress, RateBars::Limit::PastTrack), trackFrame_.width());

    const Value wrongRate = statistics["wro_r"];
    parts_ = {
        {"练题量 : ", kCaption},
        {countText(statistics["exe_c"]), bandColour(Figure::Practised, statistics["exe_r"])},
        {"        错题巩固 : ", kCaption},
        {wrongRate.isBlank() ? " -- " : wrongRate.text() + "%", bandColour(Figure::WrongRate, wrongRate)},
    };
}

// Both constructor branches leave exactly four parts, which this reads by index.
AttributedString PointRowLayout::statisticsText() const {
    const auto colour = [](const Part& part) { return Theme::colour(part.colour); };
    return AttributedTexts::fourParts(Value(parts_[0].text), colour(parts_[0]), Value(parts_[1].text),
                                      colour(parts_[1]), Value(parts_[2].text), colour(parts_[2]),
                                      Value(parts_[3].text), colour(parts_[3]));
}
