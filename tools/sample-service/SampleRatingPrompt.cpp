/*
 * Keeps, per uid in rating_prompts, a count of handed-in suites and whether the prompt was
 * offered. countHandIn raises the count. openCommentBox marks the offer once the count reaches
 * kHandInsBeforeOffer.
 */
#include "SampleRatingPrompt.h"

#include "SampleDatabase.h"

void SampleRatingPrompt::prepare() {
    std::lock_guard lock(mutex_);
    db_.execute("CREATE TABLE IF NOT EXISTS rating_prompts ("
                "uid INTEGER PRIMARY KEY, handed_in INTEGER NOT NULL, offered INTEGER NOT NULL)");
}

// The first hand-in inserts a row with count 1; later hand-ins add 1 to it.
void SampleRatingPrompt::countHandIn(SampleDatabase& db, const std::string& uid) {
    db.run("INSERT INTO rating_prompts (uid, handed_in, offered) VALUES (?, 1, 0) "
           "ON CONFLICT(uid) DO UPDATE SET handed_in = handed_in + 1",
           {uid});
}

std::string SampleRatingPrompt::openCommentBox(const std::string& uid) {
    std::lock_guard lock(mutex_);
    // RETURNING yields a row only when this UPDATE moved offered from 0 to 1, so any later call
    // gets "0".
    const auto offered = db_.query("UPDATE rating_prompts SET offered = 1 "
                                   "WHERE uid = ? AND offered = 0 AND handed_in >= ? RETURNING uid",
                                   {uid, std::to_string(kHandInsBeforeOffer)});
    return offered.empty() ? "0" : "1";
}
