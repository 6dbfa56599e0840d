/*
 * Keeps a client's practice in the database behind one mutex. Each public method locks mutex_ and
 * builds a SampleQuestionBank, and a SampleAnswerHistory where needed, from db_ for that call
 * only. The private helpers take no lock and are called with mutex_ already held. Suites are
 * stored with their layout as JSON and read back through storedSuite, which also checks the owner.
 * Answers are keyed by suite and place number and always written through storeAnswer. prepare
 * creates the tables and seeds the bank when it is empty, and the other methods read those tables.
 */
#include "SamplePracticeStore.h"

#include <ctime>

#include "SampleAnswerHistory.h"
#include "SampleBookFigures.h"
#include "SampleBookTree.h"
#include "SampleConclusion.h"
#include "SampleDatabase.h"
#include "SampleOwnNotes.h"
#include "SamplePracticeContent.h"
#include "SamplePracticeSchema.h"
#include "SamplePracticeStats.h"
#include "SampleQuestionBank.h"
#include "SampleRatingPrompt.h"
#include "SampleRefusal.h"

namespace {

constexpr const char* kNoSuite = "练习不存在";
constexpr const char* kNoQuestion = "题目不存在";

// A positive id written in digits only.
std::optional<long long> idFrom(const std::string& text) {
    // Allowing at most 15 digits keeps stoll from overflowing. Signs, spaces and "" are refused
    // here instead of reaching stoll: "12" gives 12, while "-3" and "1e3" give nothing.
    if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

}  // namespace

void SamplePracticeStore::prepare() {
    std::lock_guard lock(mutex_);
    SamplePracticeSchema::create(db_);
    // Seeding runs only when isSeeded says no, so a restart on an existing database keeps its
    // content and answers.
    if (!SamplePracticeContent::isSeeded(db_)) SamplePracticeContent::seed(db_);
}

Value SamplePracticeStore::createSuite(const std::string& account, const SampleSuiteDraw::Request& request,
                                       const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    const SampleQuestionBank bank(db_);
    const SampleAnswerHistory history(db_, account);
    const std::vector<long long> collects = collectsOf(account);
    const SampleSuiteDraw draw(bank, history, collects, subjectOf(db_, account, bank.subjects()));
    const SampleSuiteDraw::Drawn drawn = draw.draw(request);
    // When the draw finds no questions, nothing is stored and the reply holds an empty suitdata
    // dictionary.
    if (drawn.qids.empty()) return Value::dictionary({{"suitdata", Value::dictionary()}});

    const SampleSuiteLayout layout = SampleSuiteLayout::of(SampleSuiteLayout::infosOf(bank, drawn.qids));
    // created is the epoch seconds as text, and handed_in takes its default 0. The new id must be
    // read by the very next call, before any other insert on db_.
    db_.run("INSERT INTO practice_suites (clientcode, title, layout, created) VALUES (?, ?, ?, ?)",
            {account, drawn.title, layout.toJson(), std::to_string(std::time(nullptr))});
    const long long id = db_.lastInsertRowId();
    // A new suite has no answers and opens at position 0. The favourites are the ones already read
    // for the draw.
    Value suitdata = layout.suitdata(id, drawn.title, bank, {}, collects, 0, rootPath);
    SampleOwnNotes::fillSuite(db_, account, suitdata, rootPath);
    return Value::dictionary({{"suitdata", suitdata}});
}

Value SamplePracticeStore::suite(const std::string& account, const std::string& suitId, const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    const StoredSuite stored = storedSuite(account, suitId);
    const std::map<long long, std::string> answers = answersOf(stored.id);
    const std::size_t count = stored.layout.places().size();
    std::size_t position = 0;
    // The position is the highest answered number, capped at the last index. With 5 places and
    // answers numbered up to 3 it is 3; with answers up to 5 it is capped at 4.
    if (!answers.empty() && count > 0)
        position = std::min(static_cast<std::size_t>(answers.rbegin()->first), count - 1);
    const SampleQuestionBank bank(db_);
    Value suitdata =
        stored.layout.suitdata(stored.id, stored.title, bank, answers, collectsOf(account), position, rootPath);
    SampleOwnNotes::fillSuite(db_, account, suitdata, rootPath);
    return Value::dictionary({{"suitdata", suitdata}});
}

void SamplePracticeStore::saveAnswer(const std::string& account, const std::string& suitId,
                                     const std::string& questionNo, const std::string& answer) {
    std::lock_guard lock(mutex_);
    const StoredSuite stored = storedSuite(account, suitId);
    // A handed-in suite refuses single answers, though handIn may be called on it again.
    if (stored.handedIn) throw SampleRefusal("练习已提交");
    const std::optional<long long> no = idFrom(questionNo);
    const std::optional<SampleSuiteLayout::Place> place = no ? stored.layout.placeOf(*no) : std::nullopt;
    const SampleQuestionBank bank(db_);
    const SampleQuestionBank::Question* question = place ? bank.question(place->qid) : nullptr;
    if (!question) throw SampleRefusal(kNoQuestion);
    // The answer must fit its question's form. Whether it is right is decided now and stored as
    // is_right.
    if (!SampleQuestionBank::isWellFormed(*question, answer)) throw SampleRefusal("答案格式不正确");
    storeAnswer(account, stored.id, *no, question->qid, answer, SampleQuestionBank::isRight(*question, answer));
}

Value SamplePracticeStore::handIn(const std::string& account, const std::string& suitId, const std::string& suitAnswers,
                                  const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    const StoredSuite stored = storedSuite(account, suitId);
    const SampleQuestionBank bank(db_);
    const Value records = Value::fromJson(suitAnswers);
    // suit_answers must be a JSON array of records with `no` and `answer`.
    if (!records.isArray()) throw SampleRefusal("参数错误");

    struct Checked {
        long long no;
        long long qid;
        std::string answer;
        bool right;
    };
    std::vector<Checked> checked;
    // Every record is checked before anything is written, so one bad record refuses the whole
    // hand-in and leaves stored answers as they were.
    for (const Value& record : records.items()) {
        const std::optional<long long> no = idFrom(record["no"].text());
        const std::optional<SampleSuiteLayout::Place> place = no ? stored.layout.placeOf(*no) : std::nullopt;
        const SampleQuestionBank::Question* question = place ? bank.question(place->qid) : nullptr;
        if (!question) throw SampleRefusal(kNoQuestion);
        const std::string answer = record["answer"].text();
        if (!SampleQuestionBank::isWellFormed(*question, answer)) throw SampleRefusal("答案格式不正确");
        checked.push_back({*no, question->qid, answer, SampleQuestionBank::isRight(*question, answer)});
    }
    // The answers, the handed_in flag and the rating-prompt count commit together or roll back
    // together. The exception is rethrown after the rollback.
    db_.begin();
    try {
        for (const Checked& c : checked) storeAnswer(account, stored.id, c.no, c.qid, c.answer, c.right);
        db_.run("UPDATE practice_suites SET handed_in = 1 WHERE id = ?", {std::to_string(stored.id)});
        // The flag was read before the update, so the rating prompt counts a suite only on its
        // first hand-in.
        if (!stored.handedIn) SampleRatingPrompt::countHandIn(db_, account);
        db_.commit();
    } catch (...) {
        db_.rollback();
        throw;
    }
    // The report reads the answers back after the commit, so it includes those sent one by one
    // earlier. The suite just handed in is excluded from the search for an unfinished one.
    return SampleConclusion::report(bank, stored.layout, answersOf(stored.id), unfinishedSuite(account, stored.id),
                                    rootPath);
}

void SamplePracticeStore::setCollect(const std::string& account, const std::string& qid, bool collected) {
    std::lock_guard lock(mutex_);
    const std::optional<long long> id = idFrom(qid);
    // The question must exist in the bank before a favourite is added or removed.
    if (!id || !SampleQuestionBank(db_).question(*id)) throw SampleRefusal(kNoQuestion);
    const std::string key = std::to_string(*id);
    // INSERT OR IGNORE on the (clientcode, qid) key makes adding twice do nothing, and deleting an
    // absent favourite does nothing too.
    if (collected) db_.run("INSERT OR IGNORE INTO practice_collects (clientcode, qid) VALUES (?, ?)", {account, key});
    else db_.run("DELETE FROM practice_collects WHERE clientcode = ? AND qid = ?", {account, key});
}

Value SamplePracticeStore::pointInfo(const std::string& account, const std::string& pointId) {
    std::lock_guard lock(mutex_);
    const SampleQuestionBank bank(db_);
    const SampleAnswerHistory history(db_, account);
    const std::optional<long long> id = idFrom(pointId);
    Value info = id ? SamplePracticeStats(bank, history).pointInfo(*id) : Value();
    // An unparsable id and a point the bank does not know both end as missing and get the same
    // refusal.
    if (info.isMissing()) throw SampleRefusal("考点不存在");
    return info;
}

Value SamplePracticeStore::situation(const std::string& account) {
    std::lock_guard lock(mutex_);
    const SampleQuestionBank bank(db_);
    const SampleAnswerHistory history(db_, account);
    Value situation = Value::dictionary({{"subjects", SamplePracticeStats(bank, history).subjects(bank.subjects())}});
    // SampleBookFigures::fill adds its figures to the same dictionary that holds `subjects`.
    SampleBookFigures::fill(db_, account, situation);
    return situation;
}

Value SamplePracticeStore::wrongBook(const std::string& account) {
    std::lock_guard lock(mutex_);
    const SampleQuestionBank bank(db_);
    const SampleAnswerHistory history(db_, account);
    return SampleBookTree(bank, subjectOf(db_, account, bank.subjects())).wrongs(history);
}

Value SamplePracticeStore::collectBook(const std::string& account) {
    std::lock_guard lock(mutex_);
    const SampleQuestionBank bank(db_);
    return SampleBookTree(bank, subjectOf(db_, account, bank.subjects())).favourites(collectsOf(account));
}

bool SamplePracticeStore::hasSuites(const std::string& account) {
    std::lock_guard lock(mutex_);
    // A suite counts here whether it was handed in or not.
    return db_.queryValue("SELECT 1 FROM practice_suites WHERE clientcode = ? LIMIT 1", {account}).has_value();
}

void SamplePracticeStore::recordHandedIn(const std::string& account, const std::string& title,
                                         const std::vector<std::pair<long long, std::string>>& answers) {
    std::lock_guard lock(mutex_);
    const SampleQuestionBank bank(db_);
    std::vector<long long> qids;
    std::map<long long, std::string> answerOf;
    for (const auto& [qid, answer] : answers) {
        const SampleQuestionBank::Question* question = bank.question(qid);
        // A question given twice is refused like an unknown one, because answerOf holds one answer
        // per question.
        if (!question || answerOf.contains(qid)) throw SampleRefusal(kNoQuestion);
        if (!SampleQuestionBank::isWellFormed(*question, answer)) throw SampleRefusal("答案格式不正确");
        qids.push_back(qid);
        answerOf[qid] = answer;
    }
    // The layout may put a material's questions together: answers go by the place each question took.
    const SampleSuiteLayout layout = SampleSuiteLayout::of(SampleSuiteLayout::infosOf(bank, qids));
    db_.begin();
    try {
        db_.run("INSERT INTO practice_suites (clientcode, title, layout, handed_in, created) VALUES (?, ?, ?, 1, ?)",
                {account, title, layout.toJson(), std::to_string(std::time(nullptr))});
        const long long suite = db_.lastInsertRowId();
        // Numbers follow the layout's places from 1, not the order of `answers`. answerOf.at
        // throws for a place whose question was not given, and that rolls the whole record back.
        for (std::size_t i = 0; i < layout.places().size(); ++i) {
            const long long qid = layout.places()[i].qid;
            const std::string& answer = answerOf.at(qid);
            storeAnswer(account, suite, static_cast<long long>(i) + 1, qid, answer,
                        SampleQuestionBank::isRight(*bank.question(qid), answer));
        }
        db_.commit();
    } catch (...) {
        db_.rollback();
        throw;
    }
}

std::optional<long long> SamplePracticeStore::latestUnfinished(const std::string& account) {
    std::lock_guard lock(mutex_);
    // Passing 0 excludes no suite, since AUTOINCREMENT ids start at 1.
    return unfinishedSuite(account, 0);
}

SamplePracticeStore::StoredSuite SamplePracticeStore::storedSuite(const std::string& account,
                                                                  const std::string& suitId) {
    const std::optional<long long> id = idFrom(suitId);
    // An unparsable id, no row for this account, and an unreadable layout all give the same
    // refusal, so another account's suite looks the same as a missing one.
    if (!id) throw SampleRefusal(kNoSuite);
    const auto rows = db_.query("SELECT title, layout, handed_in FROM practice_suites WHERE id = ? AND clientcode = ?",
                                {std::to_string(*id), account});
    if (rows.empty()) throw SampleRefusal(kNoSuite);
    std::optional<SampleSuiteLayout> layout = SampleSuiteLayout::fromJson(*rows[0][1]);
    if (!layout) throw SampleRefusal(kNoSuite);
    // handed_in is read as text and is true only for "1".
    return {*id, *rows[0][0], std::move(*layout), *rows[0][2] == "1"};
}

std::map<long long, std::string> SamplePracticeStore::answersOf(long long suite) {
    std::map<long long, std::string> answers;
    for (const auto& row :
         db_.query("SELECT no, answer FROM practice_answers WHERE suite = ?", {std::to_string(suite)}))
        answers[std::stoll(*row[0])] = *row[1];
    return answers;
}

std::vector<long long> SamplePracticeStore::collectsOf(const std::string& account) {
    std::vector<long long> qids;
    for (const auto& row : db_.query("SELECT qid FROM practice_collects WHERE clientcode = ? ORDER BY qid", {account}))
        qids.push_back(std::stoll(*row[0]));
    return qids;
}

std::string SamplePracticeStore::subjectOf(SampleDatabase& db, const std::string& account,
                                           const std::vector<std::string>& subjects) {
    // The subject is the `subject` field of the account's users record. It is kept only when it
    // equals one of `subjects`.
    const std::optional<std::string> record = db.queryValue("SELECT record FROM users WHERE uid = ?", {account});
    std::string subject = record ? Value::fromJson(*record)["subject"].text() : std::string();
    for (const std::string& known : subjects)
        if (known == subject) return subject;
    // A client that chose no subject yet is assessed on the first one.
    return subjects.empty() ? std::string() : subjects.front();
}

std::optional<long long> SamplePracticeStore::unfinishedSuite(const std::string& account, long long except) {
    // Suites are checked newest first. One counts as unfinished when it is not handed in, its
    // layout reads, and it has fewer stored answers than places, so a fully answered suite that
    // was never handed in is skipped.
    for (const auto& row : db_.query("SELECT id, layout FROM practice_suites WHERE clientcode = ? AND handed_in = 0 "
                                     "AND id <> ? ORDER BY id DESC",
                                     {account, std::to_string(except)})) {
        const long long id = std::stoll(*row[0]);
        const std::optional<SampleSuiteLayout> layout = SampleSuiteLayout::fromJson(*row[1]);
        if (layout && answersOf(id).size() < layout->places().size()) return id;
    }
    return std::nullopt;
}

// seq is one more than the largest seq in the whole table, across all clients. On a conflict the
// row changes, taking a new seq, only when the answer text differs: sending "A" twice keeps the
// first seq, while "B" after "A" moves the answer to the end.
void SamplePracticeStore::storeAnswer(const std::string& account, long long suite, long long no, long long qid,
                                      const std::string& answer, bool right) {
    // The same answer again (a hand-in carries the answers sent one by one) is not a new answer.
    db_.run("INSERT INTO practice_answers (suite, no, qid, clientcode, answer, is_right, seq) VALUES "
            "(?, ?, ?, ?, ?, ?, (SELECT COALESCE(MAX(seq), 0) + 1 FROM practice_answers)) "
            "ON CONFLICT (suite, no) DO UPDATE SET answer = excluded.answer, is_right = excluded.is_right, "
            "seq = excluded.seq WHERE practice_answers.answer <> excluded.answer",
            {std::to_string(suite), std::to_string(no), std::to_string(qid), account, answer, right ? "1" : "0"});
}
