#pragma once
// The hand-in of a timed test: what the test report reads besides HandIn, its timings included.
#include <string>

#include "practice/HandIn.h"

struct TestHandIn : HandIn {
    Value questions;          // every question in test order, with its `ana_info_no` and `question_no`
    Value groupIntros;        // a group's index as decimal text -> the group's entry (its `title`)
    Value groupQuestions;     // a group's index as decimal text -> the group's questions, in order
    std::string usedMinutes;  // whole minutes counted on question pages, as the hand-in sent `used_time`
    Value timeLimit;          // the suite's `test_time_limit`
};
