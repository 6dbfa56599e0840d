#pragma once
// The timed tests of the sample service's database: the test types of the tests tab, the suites made for
// each client, their answers and their marks. A suite belongs to the client that made it; another
// client's suite reads as unknown. Shares the service's connection and its lock.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleDatabase;

class SampleTestStore {
public:
    // The marks of a handed-in suite.
    struct Marking {
        long long scoreTotal = 0;
        long long scoret = 0;
        long long timeLimit = 0;
        std::size_t questions = 0;
        std::size_t right = 0;
        // The key points {id, name} of the questions not answered right, each once, in suite order.
        std::vector<std::pair<long long, std::string>> weakPoints;
    };
    enum class AnswerOutcome { Stored, NoSuit, NoQuestion };

    SampleTestStore(SampleDatabase& db, std::mutex& mutex) : db_(db), mutex_(mutex) {}

    // The author of the analyses and the report's conclusion.
    static Value author(const std::string& rootPath);

    // {test_type}: a chapter test for each chapter of the account's subject (the first subject for an
    // account without one), and the mock exam with its intro; pictures under `rootPath`.
    Value baseInfo(const std::string& rootPath, const std::string& account);
    // {suitdata} of a new suite for the client: a chapter's questions for "zjcs_" and the chapter's id, the
    // questions of the account's subject for a type without categories; nothing for any other key or for a
    // test without questions.
    std::optional<Value> createSuit(const std::string& clientcode, const std::string& account,
                                    const std::string& testType, const std::string& rootPath);
    // Keeps the latest answer of question `no` (from 1) of the client's suite.
    AnswerOutcome saveAnswer(const std::string& clientcode, const std::string& suitId, long long no,
                             const std::string& answer, long long usedTime);
    // Marks the handed-in records {no, answer} (the last record of a number counts) and keeps them with
    // the used time; handing in again marks again; the first hand-in counts for `account`, the one the
    // client is signed in to. Nothing when the client has no such suite.
    std::optional<Marking> handIn(const std::string& clientcode, const std::string& account, const std::string& suitId,
                                  const Value& records, long long usedTime);

private:
    // The questions a suite takes: an SQL condition on the question `q` and its key point `p`.
    struct Selection {
        std::string where;
        std::string parameter;
    };

    // The account's subject, else the first subject.
    std::string subjectOf(const std::string& account);
    // The chapters of the account's subject: {"zjcs_" and the id, the numbered name}.
    std::vector<std::pair<std::string, std::string>> chaptersOf(const std::string& account);
    // The qids of the client's suite by `no` - 1; nothing when there is no such suite.
    std::optional<Value> suitQuestions(const std::string& clientcode, const std::string& suitId);
    // The groups of the selected questions, their qids appended to `qids` in suite order.
    Value groupsOfPaper(const std::string& rootPath, const Selection& selection, Value& qids);

    SampleDatabase& db_;
    std::mutex& mutex_;
};
