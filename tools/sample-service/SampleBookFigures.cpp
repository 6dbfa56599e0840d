/*
 * Counts an account's wrong, collected and noted questions within its current subject, and can
 * copy those three counts into a record.
 */
#include "SampleBookFigures.h"

#include <set>
#include <vector>

#include "SampleAnswerHistory.h"
#include "SampleDatabase.h"
#include "SamplePracticeStore.h"
#include "SampleQuestionBank.h"

namespace {

// How many questions of `subject` the rows of `sql` (one qid a row, for the account) name.
long long countIn(SampleDatabase& db, const std::string& sql, const std::string& account,
                  const std::set<long long>& subject) {
    long long count = 0;
    for (const auto& row : db.query(sql, {account}))
        if (row[0] && subject.contains(std::stoll(*row[0]))) ++count;
    return count;
}

}  // namespace

// The subject comes from SamplePracticeStore::subjectOf over the bank's subjects, and only that
// subject's questions count.
Value SampleBookFigures::of(SampleDatabase& db, const std::string& account) {
    const SampleQuestionBank bank(db);
    const SampleAnswerHistory history(db, account);
    const std::vector<long long> qids =
        bank.questionsOfSubject(SamplePracticeStore::subjectOf(db, account, bank.subjects()));
    const std::set<long long> subject(qids.begin(), qids.end());
    long long wrongs = 0;
    // A question counts as wrong once any wrong answer has been given to it, in any of the states
    // "2", "1" or "0", so eliminated questions still count.
    for (long long qid : qids)
        if (history.wrongState(qid)) ++wrongs;
    return Value::dictionary(
        {{"user_wrongs", wrongs},
         {"user_collect", countIn(db, "SELECT qid FROM practice_collects WHERE clientcode = ?", account, subject)},
         {"user_note", countIn(db, "SELECT qid FROM practice_notes WHERE clientcode = ?", account, subject)}});
}

// Sets user_wrongs, user_collect and user_note on the record; its other entries are left as they
// are.
void SampleBookFigures::fill(SampleDatabase& db, const std::string& account, Value& record) {
    const Value figures = of(db, account);
    for (const auto& [key, value] : figures.entries()) record.set(key, value);
}
