/*
 * Fills a user record's three personal-centre counters from the database. The creation stamp comes
 * from the users row of `account`, and the answer counts come from SampleAnswerHistory. daysSince
 * turns the stamp into whole elapsed days.
 */
#include "SampleHeaderCounters.h"

#include <cmath>

#include "SampleAnswerHistory.h"
#include "SampleDatabase.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kDay = 24 * 3600;

}  // namespace

void SampleHeaderCounters::fill(SampleDatabase& db, const std::string& account, double now, Value& record) {
    const SampleAnswerHistory history(db, account);
    const std::string created = db.queryValue("SELECT created FROM users WHERE uid = ?", {account}).value_or("");
    record.set("userd_days", daysSince(created, now));
    record.set("amount_lt", history.practisedCount());
    record.set("amount_gg", history.consolidatedCount());
}

long long SampleHeaderCounters::daysSince(const std::string& created, double now) {
    const std::optional<double> made = DateFormatter("yyyyMMddHHmmss").parse(created);
    // A missing user, an unparsable stamp or one not before `now` all give 0; 36 hours gives
    // floor(1.5) = 1.
    if (!made || now <= *made) return 0;
    return static_cast<long long>(std::floor((now - *made) / kDay));
}
