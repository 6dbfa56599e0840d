/*
 * Builds one account's practice answers into a summary per question, kept in a map keyed by qid,
 * and answers every query from that map. A qid with no answer has no entry, so each query treats
 * it as not practised, not right and never wrong.
 */
#include "SampleAnswerHistory.h"

#include "SampleDatabase.h"

SampleAnswerHistory::SampleAnswerHistory(SampleDatabase& db, const std::string& account) {
    // Rows come oldest first by seq, so the last row for a qid decides latestRight, and a wrong
    // answer restarts the count of right answers after it.
    for (const auto& row :
         db.query("SELECT qid, is_right FROM practice_answers WHERE clientcode = ? ORDER BY seq", {account})) {
        // The map's operator[] makes the entry on the qid's first row.
        Question& question = questions_[std::stoll(*row[0])];
        question.latestRight = *row[1] == "1";
        if (question.latestRight) {
            ++question.rightsSinceWrong;
        } else {
            question.everWrong = true;
            question.rightsSinceWrong = 0;
        }
    }
}

bool SampleAnswerHistory::isLatestRight(long long qid) const {
    const auto found = questions_.find(qid);
    return found != questions_.end() && found->second.latestRight;
}

bool SampleAnswerHistory::wasEverWrong(long long qid) const {
    const auto found = questions_.find(qid);
    return found != questions_.end() && found->second.everWrong;
}

std::optional<std::string> SampleAnswerHistory::wrongState(long long qid) const {
    const auto found = questions_.find(qid);
    if (found == questions_.end() || !found->second.everWrong) return std::nullopt;
    if (!found->second.latestRight) return "2";
    // Example: wrong, right, right leaves rightsSinceWrong at 2, giving "0"; wrong, right gives
    // "1".
    return found->second.rightsSinceWrong == 1 ? "1" : "0";
}

long long SampleAnswerHistory::consolidatedCount() const {
    long long count = 0;
    // Counts states "1" and "0" alike: any question once wrong whose latest answer is right.
    for (const auto& [qid, question] : questions_)
        if (question.everWrong && question.latestRight) ++count;
    return count;
}
