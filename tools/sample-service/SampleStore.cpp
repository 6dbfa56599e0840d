/*
 * Keeps the sample service's content in its database and serves it to request handlers, using one
 * mutex_ that every sub-store built on the same database also receives. Public methods take the
 * lock and then read through meta, setMeta, storedDocument, document and pointsOf, which take no
 * lock and rely on the caller holding it. Stored JSON names the service's address by a
 * placeholder, which document swaps for rootPath_ each time it reads. Moving to a new address
 * bumps both version stamps in the same transaction that records the address. nextVersion keeps
 * each new stamp above the last one.
 */
#include "SampleStore.h"

#include <chrono>
#include <stdexcept>

#include "SampleBookSeed.h"
#include "SampleContent.h"
#include "SampleDemoPhoto.h"
#include "SampleGuideRoutes.h"
#include "SampleSchema.h"
#include "SampleTestContent.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/UsingPlatform.h"

namespace {

// Stored documents use this in place of the service's address; document replaces each occurrence
// with rootPath_, while commonInfo writes it unreplaced into the function table.
constexpr const char* kRootPathPlaceholder = "<rootpath>";
// Fourteen digits from year to second, so a later stamp is also a larger number and nextVersion
// can compare stamps as integers.
constexpr const char* kVersionPattern = "yyyyMMddHHmmss";

// Seconds since the epoch as a double, the form nextVersion and DateFormatter take.
double wallClock() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The search resumes after the inserted text, so a replacement that itself contains `what` is not
// scanned again.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// A NULL column reads as 0; text that is not a number makes std::stoll throw.
long long integer(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

}  // namespace

SampleStore::SampleStore(const std::string& databasePath) : db_(databasePath) {
    SampleSchema::create(db_);
    // A new database gets a content version stamped now; an existing one keeps its version unless
    // refreshTheme reports a change.
    if (!SampleContent::isSeeded(db_)) {
        SampleContent::seed(db_, nextVersion("", wallClock()));
    } else if (SampleContent::refreshTheme(db_)) {
        // A theme brought up to date is new content: a client that holds the older one is sent it.
        setMeta("content_version", nextVersion(meta("content_version"), wallClock()));
    }
    home_.prepare();
    SampleTestContent::createAndSeed(db_);
    practice_.prepare();
    notes_.prepare();
    accounts_.prepare();
    // seedDemo writes through practice_, accounts_ and notes_, so all three are prepared above
    // before it runs.
    SampleBookSeed::seedDemo(db_, practice_, accounts_, notes_);
    objects_.prepare();
    // The demo photo is written only after objects_ has been prepared on the line above.
    SampleDemoPhoto::seed(objects_);
    guides_.prepare();
    ratingPrompt_.prepare();
    // Every start, not only one that migrated: a start killed before its compaction left the file sparse.
    db_.compactIfSparse();
}

void SampleStore::setRootPath(const std::string& rootPath) {
    // std::mutex is not recursive, so this call has to come before the lock_guard; made while
    // mutex_ is held, it would lock the same mutex twice.
    accounts_.setRootPath(rootPath);  // takes the shared lock itself
    std::lock_guard lock(mutex_);
    rootPath_ = rootPath;
    // Starting again on the address already stored leaves both versions unchanged, so clients keep
    // the content they hold.
    const std::optional<std::string> last = db_.queryValue("SELECT value FROM meta WHERE key = 'root_path'");
    if (last == rootPath) return;
    const double now = wallClock();
    // Both versions and the new address commit together; on failure all three roll back and the
    // exception propagates, so the next start still sees the old address and tries again.
    db_.begin();
    try {
        // now is read once, so both versions are stamped from the same second.
        setMeta("content_version", nextVersion(meta("content_version"), now));
        setMeta("intro_version", nextVersion(meta("intro_version"), now));
        setMeta("root_path", rootPath);
        db_.commit();
    } catch (...) {
        db_.rollback();
        throw;
    }
}

std::string SampleStore::rootPath() const {
    std::lock_guard lock(mutex_);
    return rootPath_;
}

std::string SampleStore::contentVersion() {
    std::lock_guard lock(mutex_);
    return meta("content_version");
}

std::string SampleStore::introVersion() {
    std::lock_guard lock(mutex_);
    return meta("intro_version");
}

Value SampleStore::commonInfo(const std::vector<std::string>& functions) {
    std::lock_guard lock(mutex_);
    // Picture and web-view addresses are prefixed with rootPath_ directly instead of going through
    // the placeholder.
    const auto url = [&](const std::string& path) { return rootPath_ + path; };

    Value table = Value::dictionary();
    for (const std::string& name : functions) table.set(name, std::string(kRootPathPlaceholder) + "/api/" + name);

    Value colours = Value::dictionary();
    for (const auto& row : db_.query("SELECT name, hex FROM colours ORDER BY position")) colours.set(*row[0], *row[1]);
    Value icons = Value::dictionary();
    Value images = Value::dictionary();
    for (const auto& row : db_.query("SELECT kind, name FROM pictures WHERE kind IN ('icon', 'img') ORDER BY name")) {
        // Only icon and img rows are selected, so any row that is not an icon is an image; an icon
        // named x maps to rootPath_ + "/img/icon/x.png".
        Value& into = *row[0] == "icon" ? icons : images;
        into.set(*row[1], url("/img/" + *row[0] + "/" + *row[1] + ".png"));
    }

    Value texts = Value::dictionary();
    for (const auto& row : db_.query("SELECT key, value FROM texts ORDER BY position")) texts.set(*row[0], *row[1]);

    Value all = Value::array();
    Value hot = Value::array();
    // Every city goes into allcity; a city whose hot column reads exactly "1" also goes into
    // hotcity, as a deepCopy of the same entry.
    for (const auto& row : db_.query("SELECT k, n, py, sz, hot FROM cities ORDER BY position")) {
        Value city = Value::dictionary({{"n", *row[1]}, {"k", *row[0]}, {"py", *row[2]}, {"sz", *row[3]}});
        all.append(city);
        if (*row[4] == "1") hot.append(city.deepCopy());
    }

    Value corrections = Value::array();
    // Correction-type keys are sent as integers (0 when NULL), while city and colour keys stay
    // text.
    for (const auto& row : db_.query("SELECT k, n FROM correction_types ORDER BY k"))
        corrections.append(Value::dictionary({{"n", *row[1]}, {"k", integer(row[0])}}));

    // storedDocument throws when update_tip, about_us or share_type is missing or is not JSON, so
    // the whole response fails instead of leaving the field out.
    return Value::dictionary({
        {"api_rootpath", rootPath_},
        {"api_functions", table},
        {"app_key", "pylox"},
        {"updated_time", meta("content_version")},
        {"style", Value::dictionary({{"color", colours}, {"img", images}, {"icon", icons}})},
        {"webview_url", Value::dictionary({{"match_url", url("/web/match")},
                                           {"msg_view", url(SampleGuideRoutes::kArticlePath)},
                                           {"botmsglist", url(SampleGuideRoutes::kToolboxPath)},
                                           {"feedback", url("/web/feedback")}})},
        {"update_tip", storedDocument("update_tip")},
        {"placeholder_text", texts},
        {"citys", Value::dictionary({{"allcity", all}, {"hotcity", hot}})},
        {"correction_type", corrections},
    });
}

Value SampleStore::introTemplates() {
    std::lock_guard lock(mutex_);
    Value templates = Value::array();
    for (const auto& row : db_.query("SELECT record FROM intro_templates ORDER BY position"))
        templates.append(document(*row[0]));
    return Value::dictionary({{"updated_time", meta("intro_version")}, {"intropage_templates", templates}});
}

std::optional<Value> SampleStore::examStructure(const std::string& city) {
    std::lock_guard lock(mutex_);
    // The city key only decides whether there is an answer: no query below filters by city, so
    // every known city gets the same exams and guide categories.
    if (!db_.queryValue("SELECT k FROM cities WHERE k = ?", {city})) return std::nullopt;

    Value exams = Value::array();
    for (const auto& exam : db_.query("SELECT k, n, status FROM exams ORDER BY position")) {
        Value subjects = Value::array();
        // Each subject carries its whole point tree, starting from the points that have no parent.
        for (const auto& subject : db_.query("SELECT k, n FROM subjects WHERE exam = ? ORDER BY position", {exam[0]}))
            subjects.append(Value::dictionary(
                {{"k", *subject[0]}, {"n", *subject[1]}, {"points", pointsOf(*subject[0], std::nullopt)}}));
        exams.append(Value::dictionary(
            {{"k", *exam[0]}, {"n", *exam[1]}, {"status", integer(exam[2])}, {"subjects", subjects}}));
    }
    Value guides = Value::array();
    for (const auto& row : db_.query("SELECT key, n FROM guide_categories ORDER BY position"))
        guides.append(Value::dictionary({{"n", *row[1]}, {"key", *row[0]}}));
    return Value::dictionary({{"exam_structure", exams}, {"guide_category", guides}});
}

std::string SampleStore::examStructureSent(const std::string& clientcode, const std::string& city) {
    std::lock_guard lock(mutex_);
    // A match needs both client and city, so a stored row for another city reads as "".
    return db_
        .queryValue("SELECT version FROM sent_exam_structures WHERE clientcode = ? AND city = ?", {clientcode, city})
        .value_or("");
}

void SampleStore::noteExamStructureSent(const std::string& clientcode, const std::string& city,
                                        const std::string& version) {
    std::lock_guard lock(mutex_);
    // The conflict target is clientcode alone, so each client keeps one row. Noting a send for a
    // new city replaces the earlier city and version, and examStructureSent then returns "" for
    // the earlier city.
    db_.run("INSERT INTO sent_exam_structures (clientcode, city, version) VALUES (?, ?, ?) "
            "ON CONFLICT(clientcode) DO UPDATE SET city = excluded.city, version = excluded.version",
            {clientcode, city, version});
}

// The caller must hold mutex_. Each row's id is passed back as the parent of the next call, so the
// recursion goes down one level per call and stops at points with no children. For example, point
// 1 holding points 2 and 3 gives [{id 1, points [{id 2, points []}, {id 3, points []}]}].
Value SampleStore::pointsOf(const std::string& subject, const std::optional<std::string>& parent) {
    const std::string sql =
        parent ? "SELECT id, n, kp, es FROM points WHERE subject = ? AND parent = ? ORDER BY position"
               : "SELECT id, n, kp, es FROM points WHERE subject = ? AND parent IS NULL ORDER BY position";
    std::vector<std::optional<std::string>> parameters{subject};
    if (parent) parameters.push_back(parent);

    Value points = Value::array();
    for (const auto& row : db_.query(sql, parameters))
        points.append(Value::dictionary({{"id", integer(row[0])},
                                         {"n", *row[1]},
                                         {"kp", integer(row[2])},
                                         {"es", integer(row[3])},
                                         {"points", pointsOf(subject, row[0])}}));
    return points;
}

Value SampleStore::userRecord(const std::string& clientcode, const std::string& mobileModel) {
    return accounts_.deviceRecord(clientcode, mobileModel);
}

Value SampleStore::userBaseInfo(const std::string& clientcode) {
    // These two calls run before mutex_ is taken, the same order setRootPath uses for accounts_;
    // the lock covers only the two document reads.
    const std::string uid = accounts_.deviceUid(clientcode);
    const std::string openCommentBox = ratingPrompt_.openCommentBox(uid);
    std::lock_guard lock(mutex_);
    return Value::dictionary({
        {"uid", uid},
        {"open_comment_box", openCommentBox},
        {"about_us", storedDocument("about_us")},
        {"share_type", storedDocument("share_type")},
    });
}

std::optional<std::string> SampleStore::pictureColour(const std::string& kind, const std::string& name) {
    std::lock_guard lock(mutex_);
    return db_.queryValue("SELECT hex FROM pictures WHERE kind = ? AND name = ?", {kind, name});
}

std::optional<std::pair<std::string, std::string>> SampleStore::webPage(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto rows = db_.query("SELECT title, body FROM web_pages WHERE key = ?", {key});
    if (rows.empty()) return std::nullopt;
    // When several rows share the key, only the first is used.
    return std::make_pair(*rows[0][0], *rows[0][1]);
}

void SampleStore::saveFeedback(const std::string& uid, const std::string& content) {
    std::lock_guard lock(mutex_);
    // created is a 14-digit stamp of the current second with no previous version, so two feedbacks
    // sent in the same second share it.
    db_.run("INSERT INTO feedback (uid, content, created) VALUES (?, ?, ?)",
            {uid, content, nextVersion("", wallClock())});
}

std::vector<std::pair<std::string, std::string>> SampleStore::feedback() {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& row : db_.query("SELECT uid, content FROM feedback ORDER BY id"))
        sent.emplace_back(*row[0], *row[1]);
    return sent;
}

// A previous that is empty or not all digits restarts from the current stamp. Otherwise the result
// is always greater than previous: two changes in the same second get S and then S+1, a third gets
// S+2, and a clock that is set back also yields previous+1.
std::string SampleStore::nextVersion(const std::string& previous, double now) {
    std::string stamp = DateFormatter::format(kVersionPattern, now);
    if (previous.empty() || previous.find_first_not_of("0123456789") != std::string::npos) return stamp;
    const long long last = std::stoll(previous);
    return std::stoll(stamp) > last ? stamp : std::to_string(last + 1);
}

std::string SampleStore::meta(const std::string& key) {
    // A missing key reads as "", which nextVersion treats as having no previous version.
    return db_.queryValue("SELECT value FROM meta WHERE key = ?", {key}).value_or("");
}

void SampleStore::setMeta(const std::string& key, const std::string& value) {
    db_.run("INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            {key, value});
}

Value SampleStore::storedDocument(const std::string& name) {
    const std::optional<std::string> json = db_.queryValue("SELECT record FROM documents WHERE name = ?", {name});
    if (!json) throw std::runtime_error("sample content: no document " + name);
    return document(*json);
}

Value SampleStore::document(const std::string& json) const {
    // The placeholder is replaced in the raw text before parsing, so it can sit inside longer
    // strings such as URLs; until setRootPath runs, it is replaced by an empty text.
    Value value = Value::fromJson(replaceAll(json, kRootPathPlaceholder, rootPath_));
    if (value.isMissing()) throw std::runtime_error("sample content: a stored document is not JSON");
    return value;
}
