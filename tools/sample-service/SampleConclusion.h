#pragma once
// The report of a handed-in practice suite: {conclusion: {content, by, suggests}}. The content counts the
// right answers and links the knowledge points with the most wrong or unanswered questions
// ("ROOT/point/ID"); the suggestions start a new suite on the weakest point ("new", "zxlx"), drill its
// wrong questions ("new", "ctgg") when some answer was wrong, and continue the client's latest unfinished
// suite ("continue") when there is one.
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleQuestionBank;
class SampleSuiteLayout;

class SampleConclusion {
public:
    static constexpr std::size_t kLinkedPoints = 3;

    static Value report(const SampleQuestionBank& bank, const SampleSuiteLayout& layout,
                        const std::map<long long, std::string>& answers, std::optional<long long> unfinishedSuite,
                        const std::string& rootPath);
    // "继续上次未完成的练习": back into suite `suite` ("continue"), for the practice and the test reports.
    static Value resumeSuggestion(long long suite);
};
