/*
 * Keeps each account's notes and error reports in two tables of its own, and reads questions,
 * other users' notes, collects and correction types from tables it does not create. Each public
 * method takes the shared lock, except writeUnlocked, which start-up seeding calls while it
 * already holds it. knownQuestion runs under the lock in each caller and turns a qid into a
 * number. Pages use a cursor: the caller sends back last_id and gets the rows below it, kPageSize
 * at a time, with one extra row fetched to tell whether a next page exists.
 */
#include "SampleNoteStore.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <set>
#include <vector>

#include "SampleDatabase.h"
#include "SampleOwnNotes.h"
#include "SamplePracticeStore.h"
#include "SampleQuestionBank.h"
#include "SampleRefusal.h"
#include "SampleSuiteLayout.h"

namespace {

constexpr const char* kAvatarPath = "/img/icon/unicon.png";
constexpr const char* kNoQuestion = "题目不存在";
constexpr const char* kBadCursor = "参数错误";
constexpr const char* kBadType = "请选择正确的错误类型";
constexpr const char* kNothingToReport = "请描述错误或选择错误类型";

// A positive number written in digits only.
std::optional<long long> numberFrom(const std::string& text) {
    // Fifteen digits at most keeps the value far inside long long, so stoll cannot throw. A sign,
    // a space or an empty text is refused, and leading zeros just fall away, so "007" gives 7.
    if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// The cursor of a page: none for the first page; a malformed one is refused.
std::optional<long long> cursorFrom(const std::string& lastId) {
    // No cursor means the first page. A cursor that is present but not digits is refused rather
    // than read as the first page.
    if (lastId.empty()) return std::nullopt;
    const std::optional<long long> cursor = numberFrom(lastId);
    if (!cursor) throw SampleRefusal(kBadCursor);
    return cursor;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The test is <= so that a trailing comma yields a last empty piece: "2,5" gives {"2","5"},
    // "2," gives {"2",""} and "" gives {""}. createCorrection then refuses the empty piece.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

// The point's chapter and the point, as the list shows them.
std::string pointsText(const SampleQuestionBank& bank, long long point) {
    std::vector<std::string> names;
    // Walks up from the point through its parents until bank.point finds none, so names are
    // gathered leaf first and joined in reverse: a point B under chapter A gives "A、B".
    for (const SampleQuestionBank::Point* p = bank.point(point); p; p = bank.point(p->parent)) names.push_back(p->n);
    std::string text;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!text.empty()) text += "、";
        text += *name;
    }
    return text;
}

}  // namespace

void SampleNoteStore::prepare() {
    std::lock_guard lock(mutex_);
    // Both tables are created in one transaction. The UNIQUE pair keeps one note per account and
    // question, which the upsert in writeUnlocked relies on.
    db_.execute(R"sql(
BEGIN;
CREATE TABLE IF NOT EXISTS practice_notes (
  id INTEGER PRIMARY KEY AUTOINCREMENT, clientcode TEXT NOT NULL, qid INTEGER NOT NULL, content TEXT NOT NULL,
  seq INTEGER NOT NULL, written INTEGER NOT NULL, UNIQUE (clientcode, qid));
CREATE TABLE IF NOT EXISTS practice_corrections (
  id INTEGER PRIMARY KEY AUTOINCREMENT, clientcode TEXT NOT NULL, qid INTEGER NOT NULL, content TEXT NOT NULL,
  types TEXT NOT NULL, created INTEGER NOT NULL);
COMMIT;
)sql");
}

long long SampleNoteStore::knownQuestion(const std::string& qid) {
    const std::optional<long long> id = numberFrom(qid);
    // The parsed number is looked up, not the request text, so "007" finds question 7 and returns
    // 7.
    if (!id || !db_.queryValue("SELECT qid FROM practice_questions WHERE qid = ?", {std::to_string(*id)}))
        throw SampleRefusal(kNoQuestion);
    return *id;
}

// seq is one above the highest over every account's notes. A rewrite of an existing note replaces
// its seq as well, so an edited note moves to the front. The caller holds the lock.
void SampleNoteStore::writeUnlocked(const std::string& account, long long qid, const std::string& content,
                                    long long when) {
    // The newest write has the highest seq, so the list shows it first.
    db_.run("INSERT INTO practice_notes (clientcode, qid, content, seq, written) VALUES "
            "(?, ?, ?, (SELECT COALESCE(MAX(seq), 0) + 1 FROM practice_notes), ?) "
            "ON CONFLICT (clientcode, qid) DO UPDATE SET content = excluded.content, seq = excluded.seq, "
            "written = excluded.written",
            {account, std::to_string(qid), content, std::to_string(when)});
}

Value SampleNoteStore::userNotes(const std::string& account, const std::string& lastId) {
    // The cursor is parsed before the lock is taken, so a malformed one is refused without holding
    // it.
    const std::optional<long long> cursor = cursorFrom(lastId);
    std::lock_guard lock(mutex_);
    const SampleQuestionBank bank(db_);
    // The notes on questions of the account's subject, as the books and their figures count them.
    const std::vector<long long> subjectQids =
        bank.questionsOfSubject(SamplePracticeStore::subjectOf(db_, account, bank.subjects()));
    const std::set<long long> subject(subjectQids.begin(), subjectQids.end());
    std::vector<SampleDatabase::Row> rows;
    long long total = 0;
    for (auto& row : db_.query("SELECT id, qid, content, seq, written FROM practice_notes WHERE clientcode = ? "
                               "ORDER BY seq DESC",
                               {account})) {
        // Notes outside the subject are neither counted nor shown. Every other note counts toward
        // datas, whatever the cursor.
        if (!subject.contains(std::stoll(*row[1]))) continue;
        ++total;
        // Rows below the cursor's seq are kept up to kPageSize + 1, since the test still allows a
        // push while size equals kPageSize; the extra row only signals a next page. With 25 notes,
        // the first call keeps 11, shows 10 and answers next = true.
        if (std::stoll(*row[3]) < cursor.value_or(INT64_MAX) && rows.size() <= static_cast<std::size_t>(kPageSize))
            rows.push_back(std::move(row));
    }
    Value notes = Value::array();
    long long last = 0;
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(kPageSize); ++i) {
        const long long qid = std::stoll(*rows[i][1]);
        const SampleQuestionBank::Question* question = bank.question(qid);
        notes.append(Value::dictionary({{"id", std::stoll(*rows[i][0])},
                                        {"qid", qid},
                                        {"points", question ? pointsText(bank, question->point) : std::string()},
                                        {"time_text", SampleOwnNotes::timeText(std::stoll(*rows[i][4]))},
                                        {"content", *rows[i][2]}}));
        // last_id is the seq of the last shown note, not its id, because the cursor is compared
        // with seq. An empty page gives 0.
        last = std::stoll(*rows[i][3]);
    }
    return Value::dictionary({{"notes", notes},
                              {"datas", total},
                              {"next", rows.size() > static_cast<std::size_t>(kPageSize)},
                              {"last_id", last}});
}

Value SampleNoteStore::questionNotes(const std::string& qid, const std::string& lastId, const std::string& rootPath) {
    const std::optional<long long> cursor = cursorFrom(lastId);
    std::lock_guard lock(mutex_);
    const long long id = knownQuestion(qid);
    // Here the cursor is compared with id, and kPageSize + 1 rows are asked for so that the extra
    // one tells whether a next page exists.
    const auto rows =
        db_.query("SELECT id, author_name, time_text, content FROM practice_other_notes WHERE qid = ? AND id < ? "
                  "ORDER BY id DESC LIMIT ?",  // ids follow the time of writing
                  {std::to_string(id), std::to_string(cursor.value_or(INT64_MAX)), std::to_string(kPageSize + 1)});
    Value notes = Value::array();
    long long last = 0;
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(kPageSize); ++i) {
        last = std::stoll(*rows[i][0]);
        notes.append(Value::dictionary({{"id", last},
                                        {"icon", rootPath + kAvatarPath},
                                        {"author_name", *rows[i][1]},
                                        {"time_text", *rows[i][2]},
                                        {"content", *rows[i][3]}}));
    }
    return Value::dictionary(
        {{"notes", notes}, {"next", rows.size() > static_cast<std::size_t>(kPageSize)}, {"last_id", last}});
}

Value SampleNoteStore::noteInfo(const std::string& account, const std::string& qid, const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    const long long id = knownQuestion(qid);
    const SampleQuestionBank bank(db_);
    const SampleQuestionBank::Question* noted = bank.question(id);
    // knownQuestion checks the table, but the bank can still lack the question; that case is
    // refused too.
    if (!noted) throw SampleRefusal(kNoQuestion);
    std::vector<long long> collects;
    for (const auto& row : db_.query("SELECT qid FROM practice_collects WHERE clientcode = ?", {account}))
        collects.push_back(std::stoll(*row[0]));

    const std::vector<SampleSuiteLayout::Info> layout =
        SampleSuiteLayout::infosOf(bank, bank.questionsOf({noted->point}));
    Value infos = Value::array();
    // no numbers the questions in order across every page, skipping qids the bank does not have.
    long long no = 0;
    std::size_t page = 0;
    std::size_t place = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        Value questions = Value::array();
        for (std::size_t q = 0; q < layout[i].qids.size(); ++q) {
            const SampleQuestionBank::Question* question = bank.question(layout[i].qids[q]);
            if (!question) continue;
            ++no;
            if (question->qid == id) {
                // place is taken before the append, so it is the question's index within its page.
                // If the noted question is not in the layout, page and place both stay 0.
                page = i;
                place = questions.count();
            }
            const bool collected = std::find(collects.begin(), collects.end(), question->qid) != collects.end();
            questions.append(bank.questionRecord(*question, no, no, "", collected, rootPath));
        }
        // info_status tells whether the page carries a material, whose record is then set under
        // info.
        Value entry = Value::dictionary({{"info_status", layout[i].material != 0}});
        if (layout[i].material) entry.set("info", bank.materialRecord(layout[i].material));
        entry.set("questions", questions);
        infos.append(entry);
    }
    const SampleQuestionBank::Point* point = bank.point(noted->point);
    // The point's name is the title, with the fixed fallback when the point is missing. All pages
    // go into a single group.
    Value suitdata = Value::dictionary({{"title", point ? point->n : std::string("笔记")},
                                        {"infos", static_cast<long long>(page)},
                                        {"question", static_cast<long long>(place)},
                                        {"groups", Value::array({Value::dictionary({{"infos", infos}})})}});
    // The built suite is handed to SampleOwnNotes::fillSuite with the account before it is
    // returned.
    SampleOwnNotes::fillSuite(db_, account, suitdata, rootPath);
    return Value::dictionary({{"suitdata", suitdata}});
}

Value SampleNoteStore::editNote(const std::string& account, const std::string& qid, const std::string& content,
                                const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    const long long id = knownQuestion(qid);
    // An empty text deletes the note. Deleting a note that does not exist is not an error.
    if (content.empty()) {
        db_.run("DELETE FROM practice_notes WHERE clientcode = ? AND qid = ?", {account, std::to_string(id)});
    } else {
        writeUnlocked(account, id, content, static_cast<long long>(std::time(nullptr)));
    }
    // Both branches answer with the first entry of SampleOwnNotes::meList for the question, read
    // after the change under the same lock.
    return SampleOwnNotes::meList(db_, account, id, rootPath)[0];
}

void SampleNoteStore::createCorrection(const std::string& account, const std::string& qid, const std::string& content,
                                       const std::string& type) {
    std::lock_guard lock(mutex_);
    const long long id = knownQuestion(qid);
    // A report needs a text, at least one type, or both.
    if (content.empty() && type.empty()) throw SampleRefusal(kNothingToReport);
    if (!type.empty())
        for (const std::string& key : split(type)) {
            const std::optional<long long> k = numberFrom(key);
            if (!k || !db_.queryValue("SELECT k FROM correction_types WHERE k = ?", {std::to_string(*k)}))
                throw SampleRefusal(kBadType);
        }
    db_.run("INSERT INTO practice_corrections (clientcode, qid, content, types, created) VALUES (?, ?, ?, ?, ?)",
            {account, std::to_string(id), content, type, std::to_string(static_cast<long long>(std::time(nullptr)))});
}
