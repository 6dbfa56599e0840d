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
    std::string score_total() const { return printed(data_["score_total"]); }
    std::string scoret() const { return printed(data_["scoret"]); }
    std::string used_time() const { return printed(data_["used_time"]); }
    std::string test_time_limit() const { return printed(data_["test_time_limit"]); }
    ConclusionModel conclusion() const { return ConclusionModel(data_["conclusion"]); }

private:
    // The reports show these as the platform prints them, "(null)" for a figure the service left out.
    static std::string printed(const Value& figure) { return figure.text(); }

    Value data_;
};
