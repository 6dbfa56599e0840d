/*
 * Seeds the demo account's books by sending made-up answers, favourites and notes through the same
 * practice and note stores the service uses. Each seeded question is found by a point and an index
 * among that point's questions, and an entry whose point has too few questions is skipped without
 * error. The wrong-question history is replayed as up to three handed-in suites. Favourites are
 * set after that, and then notes are written with times set back by whole days. The hasSuites
 * guard makes any later run do nothing once the demo account has a suite.
 */
#include "SampleBookSeed.h"

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "SampleAccountStore.h"
#include "SampleNoteStore.h"
#include "SamplePracticeStore.h"
#include "SampleQuestionBank.h"

namespace {

// The answer recorded for every seeded question in round 0, the wrong answer that the Wrong
// struct's comment counts from.
constexpr const char* kDontKnow = "?";

// A question by its point and its place among the point's own questions; `rights` right answers follow
// its wrong one: none leaves it "2", one moves it to "1", two to "0".
struct Wrong {
    long long point;
    std::size_t index;
    int rights;
};
// Example: {1005, 1, 2} is the second question of point 1005. It gets "?" in round 0 and its right
// answer in rounds 1 and 2, so two rights follow the wrong one. Rows with rights 0 appear only in
// round 0.
const Wrong kWrongs[] = {
    {1002, 0, 0}, {1002, 1, 0}, {1003, 0, 1}, {1005, 0, 0}, {1005, 1, 2},
    {1006, 0, 1}, {1007, 0, 0}, {1007, 1, 0}, {1007, 2, 2}, {1009, 0, 2},
};

struct Favourite {
    long long point;
    std::size_t index;
};
const Favourite kFavourites[] = {{1002, 0}, {1003, 1}, {1005, 0}, {1007, 0}, {1007, 1}, {1010, 0}};

struct Note {
    long long point;
    std::size_t index;
    const char* content;
    long long daysAgo;
};
const Note kNotes[] = {
    {1002, 0, "会计主体、持续经营、会计分期、货币计量：先有主体，才谈得上持续和分期。", 3},
    {1005, 0, "库存现金、银行存款、其他货币资金，三者都是货币资金。", 1},
};

// questionsOf takes a list of points, here just one. An index past the end gives nullptr, and
// every caller skips it.
const SampleQuestionBank::Question* questionAt(const SampleQuestionBank& bank, long long point, std::size_t index) {
    const std::vector<long long> qids = bank.questionsOf({point});
    return index < qids.size() ? bank.question(qids[index]) : nullptr;
}

// Joins the correct keys with commas, so the keys A and C give "A,C".
std::string rightAnswer(const SampleQuestionBank::Question& question) {
    std::string keys;
    for (const Value& key : question.correct.items()) {
        if (!keys.empty()) keys += ",";
        keys += key.text();
    }
    return keys;
}

}  // namespace

namespace SampleBookSeed {

void seedDemo(SampleDatabase& db, SamplePracticeStore& practice, SampleAccountStore& accounts, SampleNoteStore& notes) {
    const std::optional<std::string> demo = accounts.accountOfMobile(SampleAccountStore::kDemoMobile);
    // Returns when there is no demo account or when it already has suites, so seeding never adds
    // to existing practice.
    if (!demo || practice.hasSuites(*demo)) return;
    const SampleQuestionBank bank(db);

    // One handed-in suite per round: every question wrong first, then the right answers of those that
    // were consolidated once, then of those consolidated twice.
    for (int round = 0; round <= 2; ++round) {
        std::vector<std::pair<long long, std::string>> answers;
        for (const Wrong& wrong : kWrongs) {
            const SampleQuestionBank::Question* question = questionAt(bank, wrong.point, wrong.index);
            // Keeps a row in a round only while round <= rights. So {1003, 0, 1} is answered in
            // rounds 0 and 1, and only rows with rights 2 reach round 2.
            if (!question || wrong.rights < round) continue;
            answers.emplace_back(question->qid, round == 0 ? kDontKnow : rightAnswer(*question));
        }
        // Round 0 and later rounds are recorded under different suite titles. A round that found
        // no questions records no suite.
        if (!answers.empty()) practice.recordHandedIn(*demo, round == 0 ? "错题练习" : "错题巩固", answers);
    }
    for (const Favourite& favourite : kFavourites)
        if (const SampleQuestionBank::Question* question = questionAt(bank, favourite.point, favourite.index))
            practice.setCollect(*demo, std::to_string(question->qid), true);
    // Each note is dated daysAgo × 86400 seconds before now, so daysAgo 3 gives now − 259200.
    const long long now = static_cast<long long>(std::time(nullptr));
    for (const Note& note : kNotes)
        if (const SampleQuestionBank::Question* question = questionAt(bank, note.point, note.index))
            notes.writeUnlocked(*demo, question->qid, note.content, now - note.daysAgo * 24 * 3600);
}

}  // namespace SampleBookSeed
