#pragma once
// A review opener that keeps what the practice screens hand it, then opens the registry's screens as the
// stand-in does. install() puts it in place for the case.
#include <memory>
#include <vector>

#include "practice/RegistryReviewOpener.h"

class RecordingReviewOpener : public RegistryReviewOpener {
public:
    static std::shared_ptr<RecordingReviewOpener> install() {
        auto opener = std::make_shared<RecordingReviewOpener>();
        ReviewOpener::install(opener);
        return opener;
    }

    std::shared_ptr<ViewController> practiceReport(const PracticeHandIn& handIn) override {
        practiceReports.push_back(handIn);
        return RegistryReviewOpener::practiceReport(handIn);
    }
    std::shared_ptr<ViewController> testReport(const TestHandIn& handIn) override {
        testReports.push_back(handIn);
        return RegistryReviewOpener::testReport(handIn);
    }
    std::shared_ptr<ViewController> answerAnalysis(const AnalysisRequest& request) override {
        analyses.push_back(request);
        return RegistryReviewOpener::answerAnalysis(request);
    }

    std::vector<PracticeHandIn> practiceReports;
    std::vector<TestHandIn> testReports;
    std::vector<AnalysisRequest> analyses;
};
