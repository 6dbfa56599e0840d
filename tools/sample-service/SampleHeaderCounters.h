#pragma once
// The personal centre's three counters of an account, counted from its records on every read:
//   userd_days  whole days since the account was made
//   amount_lt   questions it has practised, in every subject
//   amount_gg   of the questions it once answered wrong, those whose latest answer is right, in every
//               subject (what home's chapters count as consolidated, summed)
// A new account reads 0 on all three. The caller holds the store's lock.
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleDatabase;

class SampleHeaderCounters {
public:
    // Sets the three counters in a user record; `now` is seconds since the epoch.
    static void fill(SampleDatabase& db, const std::string& account, double now, Value& record);
    // Whole days from `created` (a stamp yyyyMMddHHmmss in local time) to `now`; 0 for a stamp that is not one.
    static long long daysSince(const std::string& created, double now);
};
