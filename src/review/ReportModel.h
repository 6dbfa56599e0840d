#pragma once
// The report a hand-in's reply carries (its `data`), read by key as the reports show it: the test's full
// marks, score, time used and time limit each as its display text ("(null)" for one the service left
// out), and the conclusion.
#include <string>

#include "platform/foundation/Value.h"
#include "review/ConclusionModel.h"
#include "platform/UsingPlatform.h"

class ReportModel {
public:
    explicit ReportModel(Value data) : data_(std::move(data)) {}

    const Value& data() const { return data_; }
    std::string score_total() const { return data_["score_total"].text(); }
    std::string scoret() const { return data_["scoret"].text(); }
    std::string used_time() const { return data_["used_time"].text(); }
    std::string test_time_limit() const { return data_["test_time_limit"].text(); }
    ConclusionModel conclusion() const { return ConclusionModel(data_["conclusion"]); }

private:
    Value data_;
};
