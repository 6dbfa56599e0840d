/*
 * Spreads each typed hand-in or request into a dictionary keyed by the input names the registered
 * screen reads. When lookups are given, it adds their three dictionaries. It then asks the shared
 * screen registry for the screen by its registered name and returns whatever makeScreen gives
 * back.
 */
#include "practice/RegistryReviewOpener.h"

#include "core/ScreenRegistry.h"
#include "platform/ui/ViewController.h"
#include "practice/QuestionLookups.h"
#include "platform/UsingPlatform.h"

namespace {

// The three lookups, the same dictionaries the suite's screen changes.
void addLookups(Value& inputs, const std::shared_ptr<QuestionLookups>& lookups) {
    // With no lookups, the three keys are left out entirely rather than set to empty values.
    if (!lookups) return;
    inputs.set("allMeNotesDic", lookups->allMeNotesDic());
    inputs.set("allOtherNotesDic", lookups->allOtherNotesDic());
    inputs.set("allCollectDic", lookups->allCollectDic());
}

}  // namespace

std::shared_ptr<ViewController> RegistryReviewOpener::practiceReport(const PracticeHandIn& handIn) {
    // The practice report reads lastTitle and totalAnswerarray, while the test report reads
    // titName and dataArray. Each key must be spelt exactly as its screen reads it.
    Value inputs = Value::dictionary({{"lastTitle", handIn.title},
                                      {"dataDic", handIn.report},
                                      {"exeArray", handIn.groups},
                                      {"totalAnswerarray", handIn.answers},
                                      {"allRightArray", handIn.rightNos},
                                      {"totalCount", handIn.questionCount}});
    addLookups(inputs, handIn.lookups);
    return ScreenRegistry::shared().makeScreen(kPracticeReport, inputs);
}

std::shared_ptr<ViewController> RegistryReviewOpener::testReport(const TestHandIn& handIn) {
    Value inputs = Value::dictionary({{"titName", handIn.title},
                                      {"dataDic", handIn.report},
                                      {"exeArray", handIn.groups},
                                      {"questionArray", handIn.questions},
                                      {"dataArray", handIn.answers},
                                      {"groupIntroDic", handIn.groupIntros},
                                      {"groupQuestDic", handIn.groupQuestions}});
    addLookups(inputs, handIn.lookups);
    return ScreenRegistry::shared().makeScreen(kTestReport, inputs);
}

std::shared_ptr<ViewController> RegistryReviewOpener::answerAnalysis(const AnalysisRequest& request) {
    Value values = Value::dictionary(
        {{"dataArray", request.infos}, {"answerArray", request.answers}, {"titString", request.title}});
    addLookups(values, request.lookups);
    // updateData is set after the lookups, directly on the value dictionary rather than through
    // the initial list.
    values.set("updateData", request.updateData);
    ScreenInputs inputs{values, {}};
    // updateBlock is registered only when a refresh is given. The closure ignores the Value the
    // screen passes and holds its own copy of refresh, so it outlives the request.
    if (request.refresh) inputs.callbacks["updateBlock"] = [refresh = request.refresh](const Value&) { refresh(); };
    return ScreenRegistry::shared().makeScreen(kAnalysis, inputs);
}
