#pragma once
// One client's practice answers over all its suites, oldest first, read per question: whether it was
// practised, whether its latest answer is right, and the state of a question once answered wrong:
//   "2" to be eliminated  the latest answer is wrong
//   "1" about to go       right once since the last wrong answer
//   "0" eliminated        right at least twice since then
#include <map>
#include <optional>
#include <string>

class SampleDatabase;

class SampleAnswerHistory {
public:
    SampleAnswerHistory(SampleDatabase& db, const std::string& account);

    bool isEmpty() const { return questions_.empty(); }
    // Questions answered at least once.
    long long practisedCount() const { return static_cast<long long>(questions_.size()); }
    // Questions once answered wrong whose latest answer is right.
    long long consolidatedCount() const;
    bool isPractised(long long qid) const { return questions_.contains(qid); }
    bool isLatestRight(long long qid) const;
    bool wasEverWrong(long long qid) const;
    // "2", "1" or "0" for a question once answered wrong; nothing otherwise.
    std::optional<std::string> wrongState(long long qid) const;

private:
    struct Question {
        bool latestRight = false;
        bool everWrong = false;
        int rightsSinceWrong = 0;
    };
    std::map<long long, Question> questions_;
};
