#pragma once
// What a handed-in suite gives the report that follows it, as the screen that handed it in knows it once
// the service accepted it: the suite's title and groups, the report record of the reply, the answers and
// the suite's lookups. PracticeHandIn and TestHandIn add what each report reads besides. The lookups are
// the screen's own object, so notes and favourites changed from a report show on the screen as well.
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class QuestionLookups;

struct HandIn {
    Value title;    // the suite's title: the report's title and its analysis pager's
    Value report;   // the hand-in reply's `data`: the report record (score, conclusion, suggestions)
    Value groups;   // the suite's groups, in order
    Value answers;  // the answer records ({no, answer}) of the whole suite, in the order given
    std::shared_ptr<QuestionLookups> lookups;
};
