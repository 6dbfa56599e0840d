#pragma once
// A question-page host for tests of the question tables: a fixed group of questions with the answers the
// test gives, recording the key points tapped and the bottom bar's state. It measures with fixed metrics
// unless the test hands it another measurer (the app's own, where real text heights matter).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/text/FixedMetricsMeasurer.h"
#include "practice/QuestionLookups.h"
#include "practice/QuestionPageHost.h"
#include "platform/UsingPlatform.h"

class StandInPageHost : public QuestionPageHost {
public:
    Mode mode = Mode::Practice;
    Value questions = Value::array();
    std::map<std::size_t, std::string> live;
    std::map<std::size_t, bool> confirmed;
    std::shared_ptr<QuestionLookups> lookups = QuestionLookups::create();
    FixedMetricsMeasurer measurer;
    const TextMeasurer* measuredWith = nullptr;  // else `measurer`
    bool barHidden = false;
    std::vector<std::string> points;

    Mode pageMode() const override { return mode; }
    Value pageQuestion(std::size_t q) const override { return questions[q]; }
    std::string pageLiveAnswer(std::size_t q) const override { return live.contains(q) ? live.at(q) : ""; }
    bool pageIsConfirmed(std::size_t q) const override { return confirmed.contains(q) && confirmed.at(q); }
    QuestionLookups& pageLookups() const override { return *lookups; }
    const TextMeasurer& pageMeasurer() const override { return measuredWith ? *measuredWith : measurer; }
    double pageScreenWidth() const override { return 320; }
    double pageViewWidth() const override { return 320; }
    void pagePointTapped(const std::string& id) override { points.push_back(id); }
    void pageBottomBarHidden(bool hidden) override { barHidden = hidden; }
    bool pageIsBottomBarHidden() const override { return barHidden; }

    void add(Value question) {
        lookups->fillFromQuestion(question);
        questions.append(std::move(question));
    }
};
