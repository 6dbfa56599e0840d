#pragma once
// What the point statistics screen shows, kept apart from its views: the two rings of its header (sizes
// for a narrow or a wider screen, progress and figures), the header's texts, each row's two rates (or
// " -- "), and the inputs of the knowledge-point page a row opens. A pure computation.

#include <optional>
#include <string>

#include "catalogue/DetailPageModel.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class PointStatisticsModel {
public:
    struct Inputs {
        std::string titleName;
        Value topData;       // exe_c, exe_s, exe_r, wro_c, wro_t, wro_r
        Value dataArray;     // the knowledge points of the level shown
        Value percentArray;  // the subjects of get_situation
        std::string subKey;  // the subject whose statistics the rows use
    };

    // A ring and the disc and figure on it; `narrow` is a screen at most 320 points wide.
    struct Ring {
        double y;
        double size;
        double disc;
        double figureFont;
        double percentFont;
    };
    static Ring ring(bool narrow);
    static bool isNarrow(double width) { return width <= 320; }

    static constexpr const char* kNoRate = " -- ";

    // Reads the inputs of the screen's registry entry (titleName, topData, dataArray, percentArray, subKey).
    static Inputs inputsFrom(const Value& values);

    explicit PointStatisticsModel(Inputs inputs) : inputs_(std::move(inputs)) {}
    const Inputs& inputs() const { return inputs_; }

    // A header figure as shown ("0" when blank) and a rate as a ring's progress (0 when blank).
    std::string figure(const char* key) const;
    double progress(const char* key) const;
    std::string practiseText() const;     // "已练题%@\n建议练题%@"
    std::string consolidateText() const;  // "巩固%@\n错题总数%@"

    int rowCount() const { return static_cast<int>(inputs_.dataArray.count()); }
    Value point(int row) const { return inputs_.dataArray[row]; }
    // The statistics entry of a row's point (by its id trimmed), or missing.
    Value statistics(int row) const;
    // The two rates of a row, each " -- " without statistics.
    std::string practiseRate(int row) const;
    std::string wrongRate(int row) const;
    static bool hasSubPoints(const Value& point) { return point["points"].isArray(); }
    // The page a row with sub-points opens: its sub-points, and the entry found by the id as sent.
    std::optional<DetailPageModel::Inputs> pageInputs(int row) const;

    // The practice of "练习".
    static Value practiseParams() {
        return Value::dictionary({{"exercises_type", "zxlx"}, {"exercises_option", "[0]"}});
    }

private:
    Value subjectEntries() const;

    Inputs inputs_;
};
