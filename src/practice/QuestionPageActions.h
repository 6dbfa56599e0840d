#pragma once
// What the buttons of a question page open, for every screen that shows question pages (the practice
// screen, the analysis pager): the note editor ("WriteNotesVC"), all notes of the question ("AllNotesVC")
// and the error report ("CorrectionVC") through the screen registry, and the web page of the analysis's
// author. Each is pushed on the screen's navigation controller; without one nothing opens.
#include <functional>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class QuestionLookups;
namespace platform {
class ViewController;
}

class QuestionPageActions {
public:
    // The editor of the question's own note: it edits the note when the user has one (a `time_text`),
    // else adds one. `saved` gets the note the editor stored; the screen holds it as it sees fit.
    static void writeNote(const std::shared_ptr<ViewController>& screen, const QuestionLookups& lookups,
                          const Value& qid, std::function<void(const Value& note)> saved);
    static void allNotes(const std::shared_ptr<ViewController>& screen, const QuestionLookups& lookups,
                         const Value& qid);
    static void reportError(const std::shared_ptr<ViewController>& screen, const Value& qid);
    // The author of `question`'s analysis: its page opens only for an http or https address.
    static void authorPage(const std::shared_ptr<ViewController>& screen, const Value& question);
};
