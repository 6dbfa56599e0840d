#pragma once
// When the service opens the app's rating prompt (`open_comment_box` "1" in the user base information):
// for an account that has handed in its third suite (practice or timed test), at its first request for
// the user base information after that, and never again for that account; the app itself remembers
// that it offered the prompt. A suite counts once, for the account its device is signed in to when it is
// handed in. Shares the store's database and lock.

#include <mutex>
#include <string>

class SampleDatabase;

class SampleRatingPrompt {
public:
    static constexpr int kHandInsBeforeOffer = 3;

    SampleRatingPrompt(SampleDatabase& db, std::mutex& mutex) : db_(db), mutex_(mutex) {}

    // Creates the table when it is missing.
    void prepare();
    // Counts a suite's first hand-in for account `uid`. The caller holds the store's lock (and its
    // transaction, so the count goes with the hand-in).
    static void countHandIn(SampleDatabase& db, const std::string& uid);
    // "1" when account `uid` is offered the prompt now, which it then never is again; "0" otherwise.
    std::string openCommentBox(const std::string& uid);

private:
    SampleDatabase& db_;
    std::mutex& mutex_;
};
