/*
 * Turns a chosen conclusion row into one of three outcomes: starting a new suite, fetching and
 * resuming a named suite, or an error banner. The request and its indicator are tied to the report
 * screen. The fetched suite reaches the starter only from the call's success handler.
 */
#include "review/SuggestionAction.h"

#include "core/ApiCall.h"
#include "core/BannerRoute.h"
#include "platform/ui/NavigationController.h"
#include "practice/ExerciseStarter.h"
#include "review/ConclusionModel.h"
#include "platform/UsingPlatform.h"

void SuggestionAction::chooseItemAction(const ConclusionModel& conclusion, std::size_t index,
                                        const std::shared_ptr<ViewController>& report, bool afterTestReport) {
    const std::optional<SuggestActionModel> suggestion = conclusion.suggestion(index);
    // A null report leaves both the navigation controller and the indicator view null, and the
    // starter or the request still go ahead with them.
    auto navigation = report ? report->navigationController() : nullptr;
    std::shared_ptr<View> hud = navigation ? navigation->view() : nullptr;
    if (suggestion) {
        if (const std::optional<Value> params = suggestion->startParams()) {
            ExerciseStarter::starExeWithParams(*params, hud, false, report);
            return;
        }
        if (const std::optional<std::string> suitId = suggestion->resumeSuitId()) {
            ApiCall(ExerciseStarter::kResumeFunction, Value::dictionary({{"suit_id", *suitId}}))
                .forScreen(report)
                .indicatorOn(hud)
                .send([report, afterTestReport](const Value& data) {
                    // The fetched data is wrapped as {status: true, data} before it is handed to
                    // the starter's resume.
                    ExerciseStarter::resumeExeWithData(Value::dictionary({{"status", true}, {"data", data}}), report,
                                                       afterTestReport);
                });
            return;
        }
    }
    // Reached for an index with no suggestion and for a suggestion neither reader accepts; no
    // request is sent.
    BannerRoute(report).showError(kCannotFollow);
}
