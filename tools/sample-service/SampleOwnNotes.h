#pragma once
// The notes accounts write on questions, in the service's database: one note an account a question,
// written again in place. Its record is the one the question pages and the editor read ({id, icon,
// author_name, time_text, content}); a question without the account's note gets the record with a blank
// time and a prompt. Callers hold the store's lock.
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleDatabase;

namespace SampleOwnNotes {
// The `notes.me` list of a question for the account.
Value meList(SampleDatabase& db, const std::string& account, long long qid, const std::string& rootPath);
// Puts the account's notes into every question of a `suitdata`.
void fillSuite(SampleDatabase& db, const std::string& account, Value& suitdata, const std::string& rootPath);
// The display time of a moment (seconds since the epoch), "MM-dd HH:mm" in local time.
std::string timeText(long long seconds);
}  // namespace SampleOwnNotes
