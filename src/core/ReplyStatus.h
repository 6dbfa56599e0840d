#pragma once
// Reading the outcome of a start-up reply. A versioned function has new data only when its `status` is
// the text "updated"; the others succeed when `status` reads as true. Either way the record in `data`
// must be a dictionary: a success without one is no success (the caller falls back as on a refusal).

#include "platform/foundation/Value.h"

class ReplyStatus {
public:
    // The new record of an "updated" reply, else missing.
    static Value updatedData(const Value& reply);
    // The record of a reply whose status reads as true, else missing.
    static Value trueData(const Value& reply);
};
