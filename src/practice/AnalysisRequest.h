#pragma once
// What the practice screen's summary hands the answer-analysis pager: the infos to page through, the
// answers to mark them with, the title, the suite's lookups (the same object, changed in place by the
// pager's favourites and notes) and the refresh the pager calls when it leaves after such a change.
#include <functional>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class QuestionLookups;

struct AnalysisRequest {
    Value infos;
    Value answers;
    Value title;
    std::shared_ptr<QuestionLookups> lookups;
    // Changes made in the pager are to be shown again by the opener (`refresh`).
    bool updateData = false;
    std::function<void()> refresh;
};
