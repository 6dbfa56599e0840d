/*
 * Records each hand-in and analysis request in a public vector, then returns a StandInScreen
 * carrying a dictionary of the values the matching screen reads. A test can check both what the
 * practice code handed over and what the screen would receive. The three lookup dictionaries go
 * into the inputs only when the request carries a lookups pointer. Tests call install() before
 * driving the screens and keep the returned pointer to read the vectors afterwards.
 */
#pragma once
// A review opener that keeps what the practice screens hand it and opens a stand-in screen named after
// the screen the review subsystem makes ("YDDoneExerciseVC", "YDTestDoneVC", "YDAnalysisVC"), with the
// typed values spread into the input properties those screens read. install() puts it in place for the
// case.
#include <memory>
#include <vector>

#include "tests/support/ui/StandInScreen.h"
#include "practice/QuestionLookups.h"
#include "practice/ReviewOpener.h"

class RecordingReviewOpener : public ReviewOpener {
public:
    // The instance registered with ReviewOpener is the one returned, so what the code under test
    // records is what the test reads.
    static std::shared_ptr<RecordingReviewOpener> install() {
        auto opener = std::make_shared<RecordingReviewOpener>();
        ReviewOpener::install(opener);
        return opener;
    }

    // The push comes first, so the hand-in is recorded even if building the inputs goes wrong. The
    // keys are the property names the named screen reads, spelled as that screen spells them,
    // "totalAnswerarray" included.
    std::shared_ptr<ViewController> practiceReport(const PracticeHandIn& handIn) override {
        practiceReports.push_back(handIn);
        Value inputs = Value::dictionary({{"lastTitle", handIn.title},
                                          {"dataDic", handIn.report},
                                          {"exeArray", handIn.groups},
                                          {"totalAnswerarray", handIn.answers},
                                          {"allRightArray", handIn.rightNos},
                                          {"totalCount", handIn.questionCount}});
        addLookups(inputs, handIn.lookups);
        return std::make_shared<StandInScreen>("YDDoneExerciseVC", inputs);
    }
    std::shared_ptr<ViewController> testReport(const TestHandIn& handIn) override {
        testReports.push_back(handIn);
        Value inputs = Value::dictionary({{"titName", handIn.title},
                                          {"dataDic", handIn.report},
                                          {"exeArray", handIn.groups},
                                          {"questionArray", handIn.questions},
                                          {"dataArray", handIn.answers},
                                          {"groupIntroDic", handIn.groupIntros},
                                          {"groupQuestDic", handIn.groupQuestions}});
        addLookups(inputs, handIn.lookups);
        return std::make_shared<StandInScreen>("YDTestDoneVC", inputs);
    }
    // Unlike the two reports, the analysis request also passes its updateData value, which is set
    // after the lookups.
    std::shared_ptr<ViewController> answerAnalysis(const AnalysisRequest& request) override {
        analyses.push_back(request);
        Value inputs = Value::dictionary(
            {{"dataArray", request.infos}, {"answerArray", request.answers}, {"titString", request.title}});
        addLookups(inputs, request.lookups);
        inputs.set("updateData", request.updateData);
        return std::make_shared<StandInScreen>("YDAnalysisVC", inputs);
    }

    // Each call appends one entry in call order, and nothing here clears them, so a test sees
    // every request made since install().
    std::vector<PracticeHandIn> practiceReports;
    std::vector<TestHandIn> testReports;
    std::vector<AnalysisRequest> analyses;

private:
    static void addLookups(Value& inputs, const std::shared_ptr<QuestionLookups>& lookups) {
        if (!lookups) return;
        inputs.set("allMeNotesDic", lookups->allMeNotesDic());
        inputs.set("allOtherNotesDic", lookups->allOtherNotesDic());
        inputs.set("allCollectDic", lookups->allCollectDic());
    }
};
