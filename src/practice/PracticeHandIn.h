#pragma once
// The hand-in of a practice suite: what the practice report reads besides HandIn.
#include "practice/HandIn.h"

struct PracticeHandIn : HandIn {
    Value rightNos;               // the `no` of every question answered right, as the questions hold it
    long long questionCount = 0;  // the `no` of the suite's last question
};
