// The practice catalogue's model: drilling down and up the knowledge points with each level's own
// percentages, the wrong-question tree, the slide directions, the checked drill paths (a late structure or
// statistics reply), the rows of each page, and the practice starts.

#include <gtest/gtest.h>

#include "catalogue/ExerciseCatalogueModel.h"
#include "platform/text/FixedMetricsMeasurer.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

namespace {

using Model = ExerciseCatalogueModel;
using Kind = Model::RowKind;
using Step = Model::Step;

// The user's exam E1 and subject S1 choose which subject's tree and statistics the model reads.
const Value kUser = Value::fromJson(R"({"exam": "E1", "subject": "S1"})");
// Subject S0 comes before S1 in the list, so the model has to pick S1 by its key and not by its
// position.
const Value kExams = Value::fromJson(R"([{"k": "E1", "subjects": [
    {"k": "S0", "points": [{"id": 9, "n": "别的科目"}]},
    {"k": "S1", "points": [
        {"id": 1, "n": "会计概述", "points": [
            {"id": 11, "n": "会计基本假设", "points": [{"id": 111, "n": "会计主体"}]},
            {"id": 12, "n": "会计信息质量要求"}]},
        {"id": 2, "n": "资产"}]}]}])");
// S0 also has an entry with id 1 (tot_r 99), so a figure of 35 for 会计概述 shows the lookup stays
// inside S1; the id of 资产 is given here as the text "2".
const Value kSituation = Value::fromJson(R"({"subjects": [
    {"k": "S0", "points": [{"id": 1, "tot_r": 99}]},
    {"k": "S1", "points": [
        {"id": 1, "tot_r": 35, "points": [
            {"id": 11, "tot_r": 50, "points": [{"id": 111, "tot_r": 80}]},
            {"id": 12, "tot_r": 10}]},
        {"id": "2", "tot_r": 0}]}]})");
// The wrong-question tree names its points with "name", while the exam structure uses "n".
const Value kStructure = Value::fromJson(R"({
    "pglx": {"desc": "", "btn_text_enable": "开始评估"},
    "ctgg": {"has_ct": true, "no_ct_desc": "错题", "points": [
        {"id": 1, "name": "会计概述", "wro_r": 50, "points": [{"id": 11, "name": "会计基本假设", "wro_r": ""}]},
        {"id": 2, "name": "资产", "wro_r": 0}]}})");

// The names and figures of the point rows a page shows, in order.
std::vector<std::string> shown(const Model& model, Model::Page page) {
    // Skips Description rows, writes an Up row as its title, and writes each Point row as its
    // name, its figure and " >" when it has sub-points.
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(page); ++row) {
        if (model.rowKind(page, row) == Kind::Up) rows.push_back(Model::kUpTitle);
        if (model.rowKind(page, row) != Kind::Point) continue;
        const Value element = model.element(page, row);
        rows.push_back(model.elementName(page, element) + " " + model.figure(page, element) +
                       (Model::hasSubPoints(element) ? " >" : ""));
    }
    return rows;
}

// Appears first and then receives the statistics and the structure, the order in which a normal
// appearance gets its replies.
Model appeared() {
    Model model;
    model.appear(kUser, kExams);
    model.situationArrived(kSituation);
    model.structureArrived(kStructure);
    return model;
}

TEST(ExerciseCatalogueModelTest, DrillingDownAndUpShowsEachLevelWithItsOwnPercentages) {
    Model model = appeared();
    using Rows = std::vector<std::string>;
    // Row 0 is the description, so the point rows begin at row 1, and 会计概述's 35 comes from S1's
    // entry.
    EXPECT_EQ(shown(model, Model::Points), (Rows{"会计概述 35 >", "资产 0"}));
    EXPECT_EQ(model.rowKind(Model::Points, 0), Kind::Description);

    // Selecting a point that has sub-points goes down a level and sets the rightward slide.
    EXPECT_EQ(model.select(Model::Points, 1), Step::Down);
    EXPECT_TRUE(model.rightAnimation());
    EXPECT_FALSE(model.leftAnimation());
    // Below the top level, row 1 is the Up row, so the points move to rows 2 and on.
    EXPECT_EQ(shown(model, Model::Points), (Rows{"返回上级", "会计基本假设 50 >", "会计信息质量要求 10"}));
    EXPECT_EQ(model.select(Model::Points, 2), Step::Down);
    EXPECT_EQ(shown(model, Model::Points), (Rows{"返回上级", "会计主体 80"}));

    // Selecting the Up row at row 1 goes back one level and swaps the slide to the left.
    EXPECT_EQ(model.select(Model::Points, 1), Step::Up);
    EXPECT_TRUE(model.leftAnimation());
    EXPECT_FALSE(model.rightAnimation());
    EXPECT_EQ(shown(model, Model::Points), (Rows{"返回上级", "会计基本假设 50 >", "会计信息质量要求 10"}));
    EXPECT_EQ(model.select(Model::Points, 1), Step::Up);
    EXPECT_EQ(shown(model, Model::Points), (Rows{"会计概述 35 >", "资产 0"}));
    EXPECT_TRUE(model.path(Model::Points).empty());

    // A point without sub-points opens nothing; its button practises it.
    EXPECT_EQ(model.select(Model::Points, 2), Step::None);
    // startParams takes the point's index within the level's list and not its row: index 1 at the
    // top level is 资产, id 2, while its row is 2; index 2 is past the two points.
    EXPECT_EQ(model.startParams(Model::Points, 1)->toJson(), R"({"exercises_type":"zxlx","exercises_option":"[2]"})");
    EXPECT_FALSE(model.startParams(Model::Points, 2)) << "an index the list does not have";
    // The assessment page has no point list, so no index gives practice parameters.
    EXPECT_FALSE(model.startParams(Model::Assessment, 0));

    // Each appearance starts at the top level again, sliding nowhere.
    model.select(Model::Points, 1);
    // Appearing again while one level down clears the path and both slide flags.
    model.appear(kUser, kExams);
    EXPECT_FALSE(model.rightAnimation());
    EXPECT_FALSE(model.leftAnimation());
    EXPECT_EQ(shown(model, Model::Points), (Rows{"会计概述 35 >", "资产 0"}));
}

TEST(ExerciseCatalogueModelTest, TheWrongQuestionTreeAndALateStructureStartingItAgain) {
    Model model = appeared();
    using Rows = std::vector<std::string>;
    // The wrong page's figures are the structure's wro_r values, 50 and 0.
    EXPECT_EQ(shown(model, Model::Wrong), (Rows{"会计概述 50 >", "资产 0"}));
    EXPECT_EQ(model.select(Model::Wrong, 1), Step::Down);
    EXPECT_EQ(shown(model, Model::Wrong), (Rows{"返回上级", "会计基本假设 "}));
    // Index 0 of this level is 会计基本假设, id 11, started as the ctgg kind.
    EXPECT_EQ(model.startParams(Model::Wrong, 0)->toJson(), R"({"exercises_type":"ctgg","exercises_option":"[11]"})");

    // A structure that comes now (the request of an appearance answered late) holds one point only: the
    // page is at its top level again, and no row walks back up into the old tree.
    model.structureArrived(Value::fromJson(R"({"ctgg": {"has_ct": true, "points": [{"id": 5, "name": "负债"}]}})"));
    EXPECT_TRUE(model.path(Model::Wrong).empty());
    EXPECT_EQ(shown(model, Model::Wrong), (Rows{"负债 "}));
    // With the one-point tree, row 1 is 负债, which has no sub-points, and row 2 is past the last
    // row, so neither selection moves.
    EXPECT_EQ(model.select(Model::Wrong, 1), Step::None);
    EXPECT_EQ(model.select(Model::Wrong, 2), Step::None);
    EXPECT_EQ(model.rowKind(Model::Wrong, 2), Kind::None);

    // Nothing wrong yet: only the description.
    model.structureArrived(Value::fromJson(R"({"ctgg": {"has_ct": false, "points": [{"id": 5}]}})"));
    // has_ct false leaves only the description row, though the structure still lists a point.
    EXPECT_EQ(model.rowCount(Model::Wrong), 1);
}

// The structure arrives before the statistics, so every figure shows 0 at first; statistics that
// come after the drill fill in the level on screen.
TEST(ExerciseCatalogueModelTest, LateStatisticsGiveTheLevelShownItsOwnPercentages) {
    Model model;
    model.appear(kUser, kExams);
    model.structureArrived(kStructure);
    EXPECT_EQ(shown(model, Model::Points), (std::vector<std::string>{"会计概述 0 >", "资产 0"}));
    model.select(Model::Points, 1);
    model.situationArrived(kSituation);
    EXPECT_EQ(shown(model, Model::Points),
              (std::vector<std::string>{"返回上级", "会计基本假设 50 >", "会计信息质量要求 10"}));
    // A "subjects" value that is not an array leaves the figures at "0".
    model.situationArrived(Value::fromJson(R"({"subjects": "none"})"));
    EXPECT_EQ(model.figure(Model::Points, model.element(Model::Points, 2)), "0");
}

TEST(ExerciseCatalogueModelTest, DescriptionRowsAndTheAssessment) {
    // The fixed metrics measurer makes the text heights below come out the same on every run.
    const TestEnvironment environment;
    const FixedMetricsMeasurer measurer;
    Model model;
    model.appear(kUser, kExams);
    // Before any structure there is no description text, so its height is 0, yet the page still
    // has its one description row and the start button has no title.
    EXPECT_EQ(model.descriptionHeight(Model::Wrong, 320, measurer), 0) << "no structure yet";
    EXPECT_EQ(model.rowCount(Model::Wrong), 1);
    EXPECT_EQ(model.startButtonTitle(), "");

    model.structureArrived(kStructure);
    // An empty description still takes a height of 0.5, unlike the 0 of a missing structure.
    EXPECT_EQ(model.descriptionHeight(Model::Points, 320, measurer), 0.5) << "page 1's description is empty";
    EXPECT_EQ(model.descriptionHeight(Model::Assessment, 320, measurer), 0.5) << "a blank assessment text";
    // "错题": one line of 15 points (18 high) from y 10, and 10 below.
    EXPECT_EQ(model.descriptionHeight(Model::Wrong, 320, measurer), 38);
    EXPECT_EQ(model.rowCount(Model::Assessment), 1);
    // The assessment page has only its description row, so row 1 is of kind None.
    EXPECT_EQ(model.rowKind(Model::Assessment, 1), Kind::None);
    EXPECT_EQ(model.startButtonTitle(), "开始评估");
    // The assessment start sends its type alone, with no exercises_option.
    EXPECT_EQ(Model::assessmentParams().toJson(), R"({"exercises_type":"pglx"})");
}

}  // namespace
