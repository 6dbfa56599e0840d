#pragma once
// The practice side of the sample service's data: the question bank, and per account its suites, answers
// and favourites, kept in the service's database (the tables' `clientcode` column holds the account's
// uid). Shares the database and the lock of SampleStore. Refusals throw SampleRefusal with the text the
// reply carries.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "SampleSuiteDraw.h"
#include "SampleSuiteLayout.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleDatabase;

class SamplePracticeStore {
public:
    SamplePracticeStore(SampleDatabase& db, std::mutex& mutex) : db_(db), mutex_(mutex) {}

    // Creates the practice tables and seeds the question bank when it is empty.
    void prepare();

    // create_exercise_suit: {suitdata}, which is {} when there is nothing to practise.
    Value createSuite(const std::string& account, const SampleSuiteDraw::Request& request, const std::string& rootPath);
    // get_exercise_suit: {suitdata} with the answers given so far, positioned on the question after the last
    // one answered (the last question once every question is answered).
    Value suite(const std::string& account, const std::string& suitId, const std::string& rootPath);
    // submit_exercise_answer: a well-formed answer ("?" or option keys joined by ",") to a question of an
    // open suite of the client; a later answer to the same question replaces the earlier one.
    void saveAnswer(const std::string& account, const std::string& suitId, const std::string& questionNo,
                    const std::string& answer);
    // submit_exercise_suit: stores the records of `suitAnswers` (all or none), closes the suite and gives the
    // report {conclusion}. Handing in a suite again gives its report again.
    Value handIn(const std::string& account, const std::string& suitId, const std::string& suitAnswers,
                 const std::string& rootPath);
    // edit_user_collect.
    void setCollect(const std::string& account, const std::string& qid, bool collected);
    // get_point_info.
    Value pointInfo(const std::string& account, const std::string& pointId);
    // get_situation: {subjects, user_wrongs, user_collect, user_note}, the figures those of the account's
    // subject (SampleBookFigures).
    Value situation(const std::string& account);
    // get_user_wrongs and get_user_collect: the books of the account's subject (SampleBookTree).
    Value wrongBook(const std::string& account);
    Value collectBook(const std::string& account);
    // The account's latest suite left part-way, which a report offers to resume.
    std::optional<long long> latestUnfinished(const std::string& account);

    // Whether the account has any suite, and a handed-in suite of answers given earlier (each question
    // once, with "?" or its option keys joined by ","), stored after the account's earlier answers: the
    // history of a seeded account. Throws SampleRefusal for an unknown question or a malformed answer.
    bool hasSuites(const std::string& account);
    void recordHandedIn(const std::string& account, const std::string& title,
                        const std::vector<std::pair<long long, std::string>>& answers);

    // The subject the account chose, when it is one of `subjects`; else the first (an account that chose
    // none). The caller holds the lock.
    static std::string subjectOf(SampleDatabase& db, const std::string& account,
                                 const std::vector<std::string>& subjects);

private:
    struct StoredSuite {
        long long id = 0;
        std::string title;
        SampleSuiteLayout layout;
        bool handedIn = false;
    };
    StoredSuite storedSuite(const std::string& account, const std::string& suitId);
    std::map<long long, std::string> answersOf(long long suite);
    std::vector<long long> collectsOf(const std::string& account);
    std::optional<long long> unfinishedSuite(const std::string& account, long long except);
    void storeAnswer(const std::string& account, long long suite, long long no, long long qid,
                     const std::string& answer, bool right);

    SampleDatabase& db_;
    std::mutex& mutex_;
};
