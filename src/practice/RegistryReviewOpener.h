#pragma once
// The review screens made from the screen registry by name, with the typed values spread into the input
// properties the registered screens read: "YDDoneExerciseVC" {lastTitle, dataDic, exeArray,
// totalAnswerarray, allRightArray, totalCount}, "YDTestDoneVC" {titName, dataDic, exeArray,
// questionArray, dataArray, groupIntroDic, groupQuestDic}, "YDAnalysisVC" {dataArray, answerArray,
// titString, updateData, block updateBlock}, each with the lookups' dictionaries allMeNotesDic,
// allOtherNotesDic and allCollectDic. It serves while the review screens are placeholders.
#include "practice/ReviewOpener.h"

class RegistryReviewOpener : public ReviewOpener {
public:
    static constexpr const char* kPracticeReport = "YDDoneExerciseVC";
    static constexpr const char* kTestReport = "YDTestDoneVC";
    static constexpr const char* kAnalysis = "YDAnalysisVC";

    std::shared_ptr<ViewController> practiceReport(const PracticeHandIn& handIn) override;
    std::shared_ptr<ViewController> testReport(const TestHandIn& handIn) override;
    std::shared_ptr<ViewController> answerAnalysis(const AnalysisRequest& request) override;
};
