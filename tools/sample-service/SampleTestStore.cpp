/*
 * Builds and marks the timed-test suites over the content tables. baseInfo and createSuit read the
 * test types, the account's subject and its chapters. createSuit picks questions by chapter or by
 * subject, shapes them into groups, infos and numbered questions, and stores only the ordered qid
 * list with the suite. saveAnswer and handIn find a suite by its id together with its client code,
 * so each client reaches only its own suites; handIn then marks the handed-in answers against the
 * stored correct keys and records the score. baseInfo, createSuit, saveAnswer and handIn each hold
 * mutex_ for their whole run, and the helpers they call run under that lock.
 */
#include "SampleTestStore.h"

#include <algorithm>
#include <map>
#include <set>

#include "SampleDatabase.h"
#include "SampleRatingPrompt.h"

namespace {

constexpr const char* kRootPathPlaceholder = "<rootpath>";
constexpr const char* kAuthorName = "考试中心教研组";

// Test-type keys that start with this prefix name a chapter by its point id, as in zjcs_ followed
// by the id.
constexpr const char* kChapterPrefix = "zjcs_";
// Minutes allowed for a chapter test; a paper takes its limit from test_types instead.
constexpr long long kChapterTimeLimit = 45;

// "第一章" … "第十章": the chapters' numbers as the tests tab shows them.
std::string chapterNumber(std::size_t index) {
    // Indices 0 to 9 get Chinese numerals; index 10 falls back to digits as 第11章. The trailing
    // space separates the number from the chapter name.
    static const char* const kDigits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    return index < std::size(kDigits) ? std::string("第") + kDigits[index] + "章 "
                                      : "第" + std::to_string(index + 1) + "章 ";
}

// A missing value reads as 0; std::stoll throws on text that does not start with a number.
long long integer(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

// Swaps every placeholder in stored content for the service's root path, such as the mock exam's
// picture URL.
std::string withRoot(std::string text, const std::string& rootPath) {
    const std::string placeholder = kRootPathPlaceholder;
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
        text.replace(at, placeholder.size(), rootPath);
    return text;
}

// Splits a comma-separated answer, keeping empty pieces and duplicates, then sorts the keys. "B,A"
// becomes [A, B], which matches a correct value of ["A","B"].
std::vector<std::string> sortedKeys(const std::string& answer) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    for (std::size_t comma; (comma = answer.find(',', start)) != std::string::npos; start = comma + 1)
        keys.push_back(answer.substr(start, comma - start));
    keys.push_back(answer.substr(start));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Right when the chosen keys are exactly the right ones, in whatever order.
bool isRight(const std::string& answer, const Value& correct) {
    std::vector<std::string> right;
    for (const Value& key : correct.items()) right.push_back(key.text());
    std::sort(right.begin(), right.end());
    // An empty answer is never right. Duplicates count, so "A,A,B" does not match ["A","B"].
    return !answer.empty() && sortedKeys(answer) == right;
}

}  // namespace

// The analysis author and the conclusion's by field share this entry; only the icon depends on
// rootPath.
Value SampleTestStore::author(const std::string& rootPath) {
    return Value::dictionary(
        {{"icon", rootPath + "/img/icon/unicon.png"}, {"n", kAuthorName}, {"intro", ""}, {"url", ""}});
}

// Uses the subject in the account's stored record when it names a known subject. Otherwise it
// falls back to the first subject by position, and to nothing when no subjects exist.
std::string SampleTestStore::subjectOf(const std::string& account) {
    std::string subject =
        db_.queryValue("SELECT json_extract(record, '$.subject') FROM users WHERE uid = ?", {account}).value_or("");
    if (db_.queryValue("SELECT k FROM subjects WHERE k = ?", {subject})) return subject;
    return db_.queryValue("SELECT k FROM subjects ORDER BY position LIMIT 1").value_or("");
}

// Chapters are the top-level points of the account's subject in position order. Each key is the
// chapter prefix plus the point id, and the name is numbered by the count so far, so the first
// chapter becomes 第一章.
std::vector<std::pair<std::string, std::string>> SampleTestStore::chaptersOf(const std::string& account) {
    const std::string subject = subjectOf(account);
    std::vector<std::pair<std::string, std::string>> chapters;
    for (const auto& row :
         db_.query("SELECT id, n FROM points WHERE subject = ? AND parent IS NULL ORDER BY position", {subject}))
        chapters.emplace_back(kChapterPrefix + *row[0], chapterNumber(chapters.size()) + *row[1]);
    return chapters;
}

Value SampleTestStore::baseInfo(const std::string& rootPath, const std::string& account) {
    std::lock_guard lock(mutex_);
    const auto chapters = chaptersOf(account);
    Value types = Value::array();
    for (const auto& row : db_.query("SELECT key, n, has_category, img, title, description, btn_text FROM test_types "
                                     "ORDER BY position")) {
        // has_category is stored as "1" or "0" by the seed; the flag decides which fields the type
        // carries.
        Value type = Value::dictionary({{"n", *row[1]}, {"key", *row[0]}, {"has_category", *row[2] == "1"}});
        if (*row[2] == "1") {
            Value categories = Value::array();
            for (const auto& [key, name] : chapters) categories.append(Value::dictionary({{"n", name}, {"key", key}}));
            type.set("category", categories);
        } else {
            // Only the category-less types are shown with a picture, so only their img needs the
            // root path.
            type.set("img", withRoot(*row[3], rootPath));
            type.set("title", *row[4]);
            type.set("desc", *row[5]);
            type.set("btn_text", *row[6]);
        }
        types.append(type);
    }
    return Value::dictionary({{"test_type", types}});
}

std::optional<Value> SampleTestStore::createSuit(const std::string& clientcode, const std::string& account,
                                                 const std::string& testType, const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    std::string title;
    long long timeLimit = kChapterTimeLimit;
    Selection selection;
    // Accepts a chapter of any subject, not only the account's own subject.
    if (testType.rfind(kChapterPrefix, 0) == 0) {
        // A chapter of any subject: the chapter tests of each subject are its own.
        const std::string id = testType.substr(std::string_view(kChapterPrefix).size());
        // The chapter must be a top-level point; an unknown id or a sub-point refuses the suite.
        const auto chapter = db_.query("SELECT subject FROM points WHERE id = ? AND parent IS NULL", {id});
        if (chapter.empty()) return std::nullopt;
        std::size_t index = 0;
        // Recounts the chapters of that chapter's subject so the title's number matches the one
        // baseInfo shows on the tests tab.
        for (const auto& row : db_.query(
                 "SELECT id, n FROM points WHERE subject = ? AND parent IS NULL ORDER BY position", {chapter[0][0]})) {
            if (*row[0] == id) title = chapterNumber(index) + *row[1] + " 章节测试";
            ++index;
        }
        // Selects questions whose point is the chapter itself or a direct child of it.
        selection = {"COALESCE(p.parent, p.id) = CAST(? AS INTEGER)", id};
    } else {
        // Only types without categories are papers, so a chapter key that lacks the prefix finds
        // no row.
        const auto paper = db_.query(
            "SELECT '2027 ' || title, time_limit FROM test_types WHERE key = ? AND has_category = 0", {testType});
        if (paper.empty()) return std::nullopt;
        title = *paper[0][0];
        timeLimit = integer(paper[0][1]);
        // A paper takes every test question of the account's subject.
        selection = {"p.subject = ?", subjectOf(account)};
    }

    Value qids = Value::array();
    const Value groups = groupsOfPaper(rootPath, selection, qids);
    // A selection without questions stores no suite, so every stored suite has at least one qid.
    if (qids.count() == 0) return std::nullopt;
    // Stores the qid list in numbering order; saveAnswer and handIn map a question number n to
    // index n − 1 of this list.
    db_.run("INSERT INTO test_suits (clientcode, title, time_limit, qids, created) VALUES (?, ?, ?, ?, "
            "datetime('now'))",
            {clientcode, title, std::to_string(timeLimit), qids.toJson()});
    // lastInsertRowId is read right after the suite insert, so the new suite's id is returned.
    return Value::dictionary(
        {{"suitdata",
          Value::dictionary(
              {{"id", db_.lastInsertRowId()}, {"title", title}, {"test_time_limit", timeLimit}, {"groups", groups}})}});
}

// The where clause is spliced into the query text while its value stays a bound parameter. qids is
// filled in the same order the questions are numbered.
Value SampleTestStore::groupsOfPaper(const std::string& rootPath, const Selection& selection, Value& qids) {
    // The inner joins leave out any question whose info, group or point row is missing. The
    // ordering by group, info position and question position keeps each group's and each info's
    // rows together.
    const auto rows = db_.query(
        "SELECT i.id, i.grp, i.material, q.qid, q.type, q.content, q.opt, q.correct, q.analysis, q.point, p.n, "
        "g.title, g.rule, g.score FROM test_questions q JOIN test_infos i ON q.info = i.id "
        "JOIN test_groups g ON g.position = i.grp JOIN points p ON p.id = q.point WHERE " +
            selection.where + " ORDER BY i.grp, i.position, q.position",
        {selection.parameter});
    // Only the groups that have questions, each described by its own count and marks.
    Value groups = Value::array();
    std::optional<std::string> lastGroup;
    std::optional<std::string> lastInfo;
    Value group;
    Value info;
    long long count = 0;
    std::string rule;
    long long score = 0;
    // Finishes the current group's description from its question count and per-question score.
    // Four questions at 5 marks give 共4小题，每小题5分，共20分, followed by the group's rule.
    const auto describe = [&] {
        if (!lastGroup) return;
        group.set("desc", "本类题共" + std::to_string(count) + "小题，每小题" + std::to_string(score) + "分，共" +
                              std::to_string(count * score) + "分。" + rule);
    };
    for (const auto& row : rows) {
        // A change of group id starts a new group: the previous one is described first and the
        // count is reset.
        if (row[1] != lastGroup) {
            describe();
            lastGroup = row[1];
            count = 0;
            rule = *row[12];
            score = integer(row[13]);
            group = Value::dictionary({{"title", *row[11]}, {"desc", ""}, {"infos", Value::array()}});
            groups.append(group);
        }
        // A change of info id starts a new info. With a material it carries the parsed material
        // and info_status true; otherwise it carries an empty dictionary.
        if (row[0] != lastInfo) {
            lastInfo = row[0];
            const bool material = row[2].has_value();
            info = Value::dictionary({{"info_status", material},
                                      {"info", material ? Value::fromJson(*row[2]) : Value::dictionary()},
                                      {"questions", Value::array()}});
            group["infos"].append(info);
        }
        // Counts toward the group being built, for its description.
        ++count;
        qids.append(integer(row[3]));
        info["questions"].append(Value::dictionary({
            {"qid", integer(row[3])},
            {"no", static_cast<long long>(qids.count())},
            {"type", integer(row[4])},
            {"content", *row[5]},
            {"img", ""},
            {"opt", Value::fromJson(*row[6])},
            {"correct", Value::fromJson(*row[7])},
            {"analyze", Value::dictionary({{"content", *row[8]}, {"by", author(rootPath)}})},
            {"points", Value::array({Value::dictionary({{"id", integer(row[9])}, {"n", *row[10]}})})},
            {"is_collect", 0},
            {"notes", Value::dictionary({{"me", Value::array()}, {"other", Value::array()}})},
        }));
    }
    // Describes the last group, which no later change of group would reach.
    describe();
    return groups;
}

std::optional<Value> SampleTestStore::suitQuestions(const std::string& clientcode, const std::string& suitId) {
    // Matching the client code as well means another client's suite looks the same as a missing
    // one.
    const auto qids =
        db_.queryValue("SELECT qids FROM test_suits WHERE id = ? AND clientcode = ?", {suitId, clientcode});
    if (!qids) return std::nullopt;
    return Value::fromJson(*qids);
}

SampleTestStore::AnswerOutcome SampleTestStore::saveAnswer(const std::string& clientcode, const std::string& suitId,
                                                           long long no, const std::string& answer,
                                                           long long usedTime) {
    std::lock_guard lock(mutex_);
    const std::optional<Value> qids = suitQuestions(clientcode, suitId);
    if (!qids) return AnswerOutcome::NoSuit;
    // A number outside 1 to the suite's question count is refused before anything is written.
    if (no < 1 || no > static_cast<long long>(qids->count())) return AnswerOutcome::NoQuestion;
    // Saving again for the same number replaces that answer and its used time.
    db_.run("INSERT INTO test_answers (suit, no, answer, used_time) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(suit, no) DO UPDATE SET answer = excluded.answer, used_time = excluded.used_time",
            {suitId, std::to_string(no), answer, std::to_string(usedTime)});
    return AnswerOutcome::Stored;
}

std::optional<SampleTestStore::Marking> SampleTestStore::handIn(const std::string& clientcode,
                                                                const std::string& account, const std::string& suitId,
                                                                const Value& records, long long usedTime) {
    std::lock_guard lock(mutex_);
    const std::optional<Value> qids = suitQuestions(clientcode, suitId);
    if (!qids) return std::nullopt;

    std::map<long long, std::string> answers;
    // Records with a number out of range or a blank answer are dropped. When a number repeats, the
    // later record wins.
    for (const Value& record : records.items()) {
        const long long no = record["no"].intValue();
        const Value answer = record["answer"];
        if (no >= 1 && no <= static_cast<long long>(qids->count()) && !answer.isBlank()) answers[no] = answer.text();
    }

    Marking marking;
    marking.timeLimit = integer(db_.queryValue("SELECT time_limit FROM test_suits WHERE id = ?", {suitId}));
    marking.questions = qids->count();
    std::set<long long> weak;
    // Marks from the suite's stored qid list, so the question count includes qids whose question
    // row is gone, while the total score counts only those still found.
    for (std::size_t i = 0; i < qids->count(); ++i) {
        const auto row = db_.query(
            "SELECT q.correct, q.score, q.point, p.n FROM test_questions q LEFT JOIN points p ON p.id = q.point "
            "WHERE q.qid = ?",
            {(*qids)[i].text()});
        if (row.empty()) continue;
        const long long score = integer(row[0][1]);
        marking.scoreTotal += score;
        // Question number i + 1 belongs to qid index i, the same numbering createSuit used.
        const auto answer = answers.find(static_cast<long long>(i) + 1);
        if (answer != answers.end() && isRight(answer->second, Value::fromJson(*row[0][0]))) {
            marking.scoret += score;
            ++marking.right;
        } else if (row[0][3] && weak.insert(integer(row[0][2])).second) {
            marking.weakPoints.emplace_back(integer(row[0][2]), *row[0][3]);
        }
    }

    // A suite is marked once it has been handed in.
    const bool firstHandIn = !db_.queryValue("SELECT scoret FROM test_suits WHERE id = ?", {suitId});
    db_.begin();
    try {
        if (firstHandIn) SampleRatingPrompt::countHandIn(db_, account);
        // A hand-in replaces every answer saved so far with the handed-in set, each stamped with
        // the total used time.
        db_.run("DELETE FROM test_answers WHERE suit = ?", {suitId});
        for (const auto& [no, answer] : answers)
            db_.run("INSERT INTO test_answers (suit, no, answer, used_time) VALUES (?, ?, ?, ?)",
                    {suitId, std::to_string(no), answer, std::to_string(usedTime)});
        // Setting scoret marks the suite as handed in, so a later hand-in re-marks it without
        // counting again for the rating prompt.
        db_.run("UPDATE test_suits SET scoret = ?, used_time = ? WHERE id = ?",
                {std::to_string(marking.scoret), std::to_string(usedTime), suitId});
        db_.commit();
    } catch (...) {
        // On failure nothing of the hand-in is kept and the error is rethrown, so no marking is
        // returned for unsaved data.
        db_.rollback();
        throw;
    }
    return marking;
}
