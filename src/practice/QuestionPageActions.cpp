/*
 * Opens the screens behind a question page's buttons. The note editor, the note list and the error
 * report are made by name through ScreenRegistry, each with a dictionary of inputs. The author
 * page is a GuideDetailViewController. Each is pushed with animation on the calling screen's
 * navigation controller, and the note and report actions return early when the screen has none.
 */
#include "practice/QuestionPageActions.h"

#include "core/GuideDetailViewController.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebViewURL.h"
#include "practice/ExerciseModel.h"
#include "practice/QuestionLookups.h"
#include "platform/UsingPlatform.h"

namespace {

// The user's own note, when there is one to edit.
Value ownNote(const QuestionLookups& lookups, const Value& qid) {
    // Only the first own note is considered. It counts as the user's note only when it is a
    // dictionary with a non-blank time_text. Otherwise the result is an empty Value, which
    // writeNote reads as "no note".
    Value own = lookups.meNotes(qid)[0];
    return own.isDictionary() && !own["time_text"].isBlank() ? own : Value();
}

void push(const std::shared_ptr<ViewController>& screen, const std::shared_ptr<ViewController>& pushed) {
    auto navigation = screen ? screen->navigationController() : nullptr;
    // Nothing is pushed when the screen, its navigation controller or the made screen is null.
    if (navigation && pushed) navigation->pushViewController(pushed, true);
}

}  // namespace

void QuestionPageActions::writeNote(const std::shared_ptr<ViewController>& screen, const QuestionLookups& lookups,
                                    const Value& qid, std::function<void(const Value& note)> saved) {
    if (!screen || !screen->navigationController()) return;
    const Value own = ownNote(lookups, qid);
    const bool editing = !own.isMissing();
    // notesType is 1 to edit the existing note and 0 to add one. The qid is passed as its
    // normalised key. The noteBlock input forwards the stored note to `saved`, which may be empty.
    ScreenInputs inputs{
        Value::dictionary({{"notesType", editing ? 1 : 0}, {"noteData", own}, {"qid", QuestionLookups::keyFor(qid)}}),
        {{"noteBlock", [saved = std::move(saved)](const Value& note) {
              if (saved) saved(note);
          }}}};
    push(screen, ScreenRegistry::shared().makeScreen("WriteNotesVC", inputs));
}

void QuestionPageActions::allNotes(const std::shared_ptr<ViewController>& screen, const QuestionLookups& lookups,
                                   const Value& qid) {
    if (!screen || !screen->navigationController()) return;
    // The note list also receives the user's own note, which is an empty Value when there is none.
    push(screen, ScreenRegistry::shared().makeScreen(
                     "AllNotesVC",
                     Value::dictionary({{"meNote", ownNote(lookups, qid)}, {"qid", QuestionLookups::keyFor(qid)}})));
}

void QuestionPageActions::reportError(const std::shared_ptr<ViewController>& screen, const Value& qid) {
    if (!screen || !screen->navigationController()) return;
    push(screen, ScreenRegistry::shared().makeScreen("CorrectionVC",
                                                     Value::dictionary({{"qid", QuestionLookups::keyFor(qid)}})));
}

void QuestionPageActions::authorPage(const std::shared_ptr<ViewController>& screen, const Value& question) {
    // The address is read from the analysis's by.url. Anything that isWebAddress rejects opens
    // nothing.
    const std::string url = ExerciseModel(question).analyze()["by"]["url"].serverText();
    if (!WebViewURL::isWebAddress(url)) return;
    auto page = std::make_shared<GuideDetailViewController>();
    page->setContent(url);
    page->setBounces(true);
    page->setChangeStatus(true);
    push(screen, page);
}
