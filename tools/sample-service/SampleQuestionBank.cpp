/*
 * Reads every bank table once, in the constructor, into vectors kept in the tables' position order
 * and into maps, then answers lookups by linear scan or map search. Points form a tree through
 * parent ids, with 0 as the chapter level. subtree, questionsOf and questionsOfSubject walk that
 * tree to gather question ids. Answers are comma-joined key strings: isWellFormed vets their shape
 * and isRight grades them. questionRecord assembles a question's suite dictionary, using
 * authorRecord, and hands out deep copies of the stored values.
 */
#include "SampleQuestionBank.h"

#include <algorithm>

#include "SampleDatabase.h"

namespace {

constexpr const char* kAvatarPath = "/img/icon/unicon.png";
constexpr const char* kDontKnow = "?";
constexpr long long kMultipleChoice = 2;
constexpr const char* kNoNoteYet = "还没有笔记，点击“添加笔记”记下思路";

// A NULL column reads as 0. Text that is not a number makes std::stoll throw.
long long integer(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

// Always returns at least one piece: "" gives [""], "A,,B" gives ["A","","B"], and a trailing
// comma gives an empty last piece.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(',', start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// The text of each item of the correct array, in stored order. isRight's single-key case uses only
// the first.
std::vector<std::string> correctKeys(const Value& correct) {
    std::vector<std::string> keys;
    for (const Value& key : correct.items()) keys.push_back(key.text());
    return keys;
}

}  // namespace

// Text columns are dereferenced without a check, so the rows must carry them. Each table's rows
// keep the order of its ORDER BY.
SampleQuestionBank::SampleQuestionBank(SampleDatabase& db) {
    for (const auto& row : db.query("SELECT k FROM subjects ORDER BY position")) subjects_.push_back(*row[0]);
    for (const auto& row : db.query("SELECT id, project, title, subject FROM practice_papers ORDER BY position"))
        papers_.push_back({integer(row[0]), integer(row[1]), *row[2], *row[3]});
    for (const auto& row : db.query("SELECT qid, point, material, type, content, opt, correct, analysis, author "
                                    "FROM practice_questions ORDER BY position"))
        questions_.push_back({integer(row[0]), integer(row[1]), integer(row[2]), integer(row[3]), *row[4],
                              Value::fromJson(*row[5]), Value::fromJson(*row[6]), *row[7], *row[8]});
    for (const auto& row : db.query("SELECT id, subject, parent, n, kp FROM points ORDER BY position"))
        points_.push_back({integer(row[0]), *row[1], integer(row[2]), *row[3], integer(row[4])});
    // Materials and authors are keyed by id; if a key repeats, the last row read wins.
    for (const auto& row : db.query("SELECT id, title, content FROM practice_materials"))
        materials_[integer(row[0])] = {*row[1], *row[2]};
    for (const auto& row : db.query("SELECT key, n, intro, page FROM practice_authors"))
        authors_[*row[0]] = {*row[1], *row[2], *row[3]};
    // Descending ids leave each question's notes list with the highest id first.
    for (const auto& row :
         db.query("SELECT id, qid, author_name, time_text, content FROM practice_other_notes ORDER BY id DESC"))
        otherNotes_[integer(row[1])].push_back(Value::dictionary(
            {{"id", integer(row[0])}, {"author_name", *row[2]}, {"time_text", *row[3]}, {"content", *row[4]}}));
}

// A linear scan that returns the first match, or null. Callers use the null to stop their climbs
// at a parent of 0.
const SampleQuestionBank::Point* SampleQuestionBank::point(long long id) const {
    for (const Point& p : points_)
        if (p.id == id) return &p;
    return nullptr;
}

// With parent 0 this gives the subject's chapters, in load order.
std::vector<const SampleQuestionBank::Point*> SampleQuestionBank::children(long long parent,
                                                                           const std::string& subject) const {
    std::vector<const Point*> result;
    for (const Point& p : points_)
        if (p.parent == parent && p.subject == subject) result.push_back(&p);
    return result;
}

std::set<long long> SampleQuestionBank::subtree(long long id) const {
    std::set<long long> result;
    if (!point(id)) return result;
    result.insert(id);
    // Points are listed parents first, so one pass in order collects every descendant.
    for (const Point& p : points_)
        if (result.contains(p.parent)) result.insert(p.id);
    return result;
}

const SampleQuestionBank::Question* SampleQuestionBank::question(long long qid) const {
    for (const Question& q : questions_)
        if (q.qid == qid) return &q;
    return nullptr;
}

std::vector<long long> SampleQuestionBank::questionsOf(const std::set<long long>& points) const {
    std::vector<long long> result;
    for (const Question& q : questions_)
        if (points.contains(q.point)) result.push_back(q.qid);
    return result;
}

// Ids are collected into a set, so a point reached through two chapters adds its questions only
// once. The questions still come out in bank order.
std::vector<long long> SampleQuestionBank::questionsOfSubject(const std::string& subject) const {
    std::set<long long> points;
    for (const Point* chapter : children(0, subject)) points.merge(subtree(chapter->id));
    return questionsOf(points);
}

// "?" is always well-formed. A type other than multiple choice takes exactly one key. Every key
// must equal some option's "k", and none may repeat. For example, with options A, B and C, "A,C"
// passes as multiple choice, while "A,A" and "A,D" fail.
bool SampleQuestionBank::isWellFormed(const Question& question, const std::string& answer) {
    if (answer == kDontKnow) return true;
    const std::vector<std::string> keys = split(answer);
    if (question.type != kMultipleChoice && keys.size() != 1) return false;
    for (const std::string& key : keys) {
        bool known = false;
        for (const Value& option : question.opt.items()) known = known || option["k"].text() == key;
        if (!known || std::count(keys.begin(), keys.end(), key) > 1) return false;
    }
    return true;
}

// "?" and "" are never right. A single-choice answer is compared only with the first right key.
// Multiple choice sorts both lists, so "C,A" is right against [A,C], while "A" alone is not.
bool SampleQuestionBank::isRight(const Question& question, const std::string& answer) {
    if (answer == kDontKnow || answer.empty()) return false;
    std::vector<std::string> keys = split(answer);
    std::vector<std::string> expected = correctKeys(question.correct);
    if (question.type != kMultipleChoice) return keys.size() == 1 && !expected.empty() && keys[0] == expected[0];
    std::sort(keys.begin(), keys.end());
    std::sort(expected.begin(), expected.end());
    return keys == expected;
}

Value SampleQuestionBank::questionRecord(const Question& question, long long no, long long noInGroup,
                                         const std::string& answer, bool collected, const std::string& rootPath) const {
    const std::string avatar = rootPath + kAvatarPath;

    // A plain question lists only its own point. A material question lists its point and every
    // ancestor up to the chapter.
    Value points = Value::array();
    for (const Point* p = point(question.point); p; p = point(p->parent)) {
        points.append(Value::dictionary({{"id", p->id}, {"n", p->n}}));
        // A material's questions are about the whole chapter as well.
        if (!question.material) break;
    }

    // Each note is deep-copied before its icon is set, so the stored notes stay without an icon.
    // Every note gets the same avatar under rootPath.
    Value other = Value::array();
    if (const auto notes = otherNotes_.find(question.qid); notes != otherNotes_.end())
        for (const Value& note : notes->second) {
            Value entry = note.deepCopy();
            entry.set("icon", avatar);
            other.append(entry);
        }
    // Always a single entry, with an empty time_text and kNoNoteYet as its content.
    const Value me = Value::array({Value::dictionary({{"time_text", ""}, {"content", kNoNoteYet}})});

    return Value::dictionary({
        {"qid", question.qid},
        {"no", no},
        {"no_g", noInGroup},
        {"type", question.type},
        {"content", question.content},
        {"img", Value::dictionary({{"url", ""}, {"width", 0}, {"height", 0}})},
        {"opt", question.opt.deepCopy()},
        {"correct", question.correct.deepCopy()},
        {"analyze",
         Value::dictionary({{"content", question.analysis}, {"by", authorRecord(question.author, rootPath)}})},
        {"points", points},
        {"answer", answer},
        {"is_collect", collected ? 1 : 0},
        {"notes", Value::dictionary({{"me", me}, {"other", other}})},
    });
}

// The icon is the same avatar the notes use. The url joins rootPath, "/web/" and the author's
// page.
Value SampleQuestionBank::authorRecord(const std::string& key, const std::string& rootPath) const {
    const auto author = authors_.find(key);
    if (author == authors_.end()) return Value::dictionary();
    return Value::dictionary({{"icon", rootPath + kAvatarPath},
                              {"n", author->second.n},
                              {"intro", author->second.intro},
                              {"url", rootPath + "/web/" + author->second.page}});
}

// An id the bank does not hold, 0 included, gives an empty dictionary.
Value SampleQuestionBank::materialRecord(long long material) const {
    const auto found = materials_.find(material);
    if (found == materials_.end()) return Value::dictionary();
    return Value::dictionary({{"title", found->second.first},
                              {"content", found->second.second},
                              {"img", Value::dictionary({{"url", ""}, {"width", 0}, {"height", 0}})}});
}
