#pragma once
// What the knowledge-point page shows of its point, and what it hands a nested page: the point's name,
// stars and progress, the two start buttons' figures, the sub-point list and, for each sub-point, the
// inputs of its own page with its own statistics (nested to any depth). A pure computation; it keeps no
// view and reads no file.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class DetailPageModel {
public:
    // The page's inputs, as its opener sets them.
    struct Inputs {
        Value fatherData;             // the point record {id, n, kp, points}
        long long fatherPercent = 0;  // the user's progress on the point, 0 without a figure
        Value dataArray;              // the sub-point records (fatherData's points)
        Value ltlDic;                 // the point's record in the stored exam structure ({es, points})
        Value needotherData;          // the point's statistics entry, missing when it has none
    };

    static constexpr double kFrequencyX = 15;
    static constexpr double kFrequencyWidth = 44;
    static constexpr double kStarSize = 20;
    static constexpr double kStarStep = 27;
    static constexpr double kButtonsTop = 160;

    // The page of `point`, with its statistics found in `statisticsList` (by id, trimmed for the percent
    // and as sent for the entry, as the service's ids are matched) and its record in `structureList`.
    // Home opens a chapter with its subject's statistics and the stored chapter list; a page opens a
    // sub-point with its own statistics' and record's `points`.
    static Inputs inputsFor(const Value& point, const Value& statisticsList, const Value& structureList);

    explicit DetailPageModel(Inputs inputs);

    const Inputs& inputs() const { return inputs_; }
    std::string name() const;
    // Stars of the exam frequency `kp` that fit on a page `pageWidth` wide (none for 0, missing or negative).
    long long starCount(double pageWidth) const;
    // "0" and so on: the progress figure before its "%".
    std::string percentFigure() const { return std::to_string(inputs_.fatherPercent); }
    std::string percentText() const { return percentFigure() + "%"; }
    // "练题量 : ", the practised count, "        建议 : ", the suggested count ("0" for a blank one).
    std::vector<std::string> practiseDetail() const;
    // "待巩固 : ", the pending count, "        已巩固 : ", the consolidated count.
    std::vector<std::string> wrongDetail() const;
    // False when nothing is left to consolidate: the "错题巩固" button is inert.
    bool canConsolidate() const;
    // "下级考点" over a list of sub-points, "无下级考点" otherwise.
    std::string sectionTitle() const;
    std::size_t rowCount() const;
    // The sub-point of a row and its statistics entry (missing when it has none); the row lays itself out from them.
    Value rowPoint(std::size_t row) const;
    Value rowStatistics(std::size_t row) const;
    // The inputs of the nested page a row opens; nothing for a row the list does not have.
    std::optional<Inputs> childInputs(std::size_t row) const;

    // Top of the two start buttons for a frequency label ending at `frequencyBottom`.
    static double buttonsTop(double frequencyBottom);
    // The header ends with the sub-point band's line.
    static double headerHeight(double buttonsTop) { return buttonsTop + 207; }

private:
    long long pendingCount() const;

    Inputs inputs_;
};
