#pragma once
// The three figures of an account's books, each counted over the questions of the account's current
// subject (SamplePracticeStore::subjectOf), so that every reply that carries them tells the same:
//   user_wrongs   questions once answered wrong (the wrong-question book's questions)
//   user_collect  questions in the favourites
//   user_note     questions the account wrote a note on
// The caller holds the store's lock.
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleDatabase;

class SampleBookFigures {
public:
    // {user_wrongs, user_collect, user_note}.
    static Value of(SampleDatabase& db, const std::string& account);
    // Sets the three figures in a user record.
    static void fill(SampleDatabase& db, const std::string& account, Value& record);
};
