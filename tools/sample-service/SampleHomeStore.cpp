#include "SampleHomeStore.h"

#include <string_view>
#include <utility>

#include "SampleAnswerHistory.h"
#include "SampleDatabase.h"
#include "SamplePracticeStats.h"
#include "SampleQuestionBank.h"
#include "platform/net/FormEncoding.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kCommandPlaceholder = "<command>";

struct Project {
    int id;
    const char* subject;
    const char* picture;
    const char* stitle;
    const char* title;
    const char* description;
    int questions;
    const char* expiry;
};
const Project kProjects[] = {
    {1, "101", "project_sprint", "冲刺卷", "2027 初级会计实务冲刺卷", "两套全真模拟卷，考前冲刺。", 500, "2027-06-30"},
    {2, "101", "project_past", "真题库", "初级会计实务历年真题", "近五年真题，逐题解析。", 800, ""},
    {3, "102", "project_sprint", "冲刺卷", "2027 经济法基础冲刺卷", "高频法条，附易错点提示。", 400, "2027-06-30"},
    {4, "201", "project_past", "真题库", "中级会计实务历年真题", "近五年真题，逐题解析。", 600, ""},
};

// Project covers, drawn by the service like its other pictures.
struct Picture {
    const char* name;
    const char* colour;
};
const Picture kPictures[] = {{"project_sprint", "b45309"}, {"project_past", "2a6db8"}};

// Each banner page carries one "/home/" link: <command> becomes "/home/" and the percent-encoded
// command, in which <rootpath> is the service's address. A banner of a subject shows only to accounts
// of that subject; one of no subject to every account.
struct Banner {
    const char* key;
    const char* subject;
    const char* page;
    const char* command;
};
const Banner kBanners[] = {
    {"practice_101", "101",
     R"html(<!DOCTYPE html><html><head><meta charset="utf-8"><title>每日一练</title></head><body>
<h1>每日一练</h1> <p>资产章节精选练习，十分钟巩固一个考点。</p> <p><a href="<command>">开始练习</a></p>
</body></html>)html",
     R"json({"method":"create_exercise_suit","exercises_type":"zxlx","exercises_option":"[1004]"})json"},
    {"practice_102", "102",
     R"html(<!DOCTYPE html><html><head><meta charset="utf-8"><title>每日一练</title></head><body>
<h1>每日一练</h1> <p>增值税章节精选练习，十分钟巩固一个考点。</p> <p><a href="<command>">开始练习</a></p>
</body></html>)html",
     R"json({"method":"create_exercise_suit","exercises_type":"zxlx","exercises_option":"[2007]"})json"},
    {"practice_201", "201",
     R"html(<!DOCTYPE html><html><head><meta charset="utf-8"><title>每日一练</title></head><body>
<h1>每日一练</h1> <p>存货章节精选练习，十分钟巩固一个考点。</p> <p><a href="<command>">开始练习</a></p>
</body></html>)html",
     R"json({"method":"create_exercise_suit","exercises_type":"zxlx","exercises_option":"[3001]"})json"},
    {"spring", "",
     R"html(<!DOCTYPE html><html><head><meta charset="utf-8"><title>春季备考计划</title></head><body>
<h1>春季备考计划</h1> <p>三个月系统备考，每天三十道题。</p> <p><a href="<command>">查看计划</a></p>
</body></html>)html",
     R"json({"method":"open_webview","url":"<rootpath>/web/spring"})json"},
};

// The banners' look, on the theme's header colour (#<colour>): the text in one run of 14-point type in
// the theme's colour for text on it (#<text>), in the app's font, as the app paints a page when it has
// no web engine, so the window and a snapshot show the same banner. The link words, the only words that
// open a page, are drawn as links: underlined, in the theme's amber (#<link>), which reads on the header
// colour as the text does. The page dots take a 30-point strip at the top of a narrow screen's banner and
// at the bottom of a wider one: the text keeps clear of both. The pages' parts are parted by spaces,
// which stay between Chinese texts where line breaks would not.
constexpr const char* kBannerStyle = R"css(<style>
html{background:#<colour>}
body{margin:0;padding:34px 12px;font:14px "Noto Sans CJK SC",sans-serif;color:#<text>}
h1,p{display:inline;margin:0;font:inherit}
a{color:#<link>;text-decoration:underline}
</style>)css";
constexpr const char* kColourPlaceholder = "<colour>";
constexpr const char* kTextPlaceholder = "<text>";
constexpr const char* kLinkPlaceholder = "<link>";
constexpr const char* kHeaderColourFallback = "146c5f";
constexpr const char* kTextColourFallback = "ffffff";
constexpr const char* kLinkColourFallback = "f5a623";

bool isHexColour(const std::string& text) {
    return text.size() == 6 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

std::string position(std::size_t i) { return std::to_string(i); }

}  // namespace

void SampleHomeStore::prepare() {
    std::lock_guard lock(mutex_);
    db_.execute(R"sql(
BEGIN;
CREATE TABLE IF NOT EXISTS adv_projects (
  id INTEGER PRIMARY KEY, subject TEXT NOT NULL, picture TEXT NOT NULL, stitle TEXT NOT NULL, title TEXT NOT NULL,
  description TEXT NOT NULL, qb_num INTEGER NOT NULL, expiry TEXT NOT NULL, position INTEGER NOT NULL);
DROP TABLE IF EXISTS subject_progress;
COMMIT;
)sql");
    // The tables are seeded together, so one empty table means a new database.
    if (!db_.queryValue("SELECT 1 FROM adv_projects LIMIT 1")) seed();
    // The banners of a database from before banners had subjects are made again.
    if (!db_.queryValue("SELECT 1 FROM pragma_table_info('home_banners') WHERE name = 'subject'")) {
        db_.begin();
        try {
            db_.run("DROP TABLE IF EXISTS home_banners");
            createBanners();
            db_.commit();
        } catch (...) {
            db_.rollback();
            throw;
        }
    }
}

void SampleHomeStore::createBanners() {
    db_.run("CREATE TABLE home_banners (key TEXT PRIMARY KEY, subject TEXT NOT NULL, page TEXT NOT NULL, "
            "command TEXT NOT NULL, position INTEGER NOT NULL)");
    std::size_t i = 0;
    for (const Banner& b : kBanners)
        db_.run("INSERT INTO home_banners VALUES (?, ?, ?, ?, ?)",
                {b.key, b.subject, b.page, b.command, position(i++)});
}

void SampleHomeStore::seed() {
    db_.begin();
    try {
        std::size_t i = 0;
        for (const Project& p : kProjects)
            db_.run("INSERT INTO adv_projects VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {std::to_string(p.id), p.subject, p.picture, p.stitle, p.title, p.description,
                     std::to_string(p.questions), p.expiry, position(i++)});
        for (const Picture& p : kPictures)
            db_.run("INSERT OR IGNORE INTO pictures VALUES (?, 'img', ?)", {p.name, p.colour});
        db_.commit();
    } catch (...) {
        db_.rollback();
        throw;
    }
}

Value SampleHomeStore::advProjects(const std::string& account, const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    const std::string subject =
        db_.queryValue("SELECT json_extract(record, '$.subject') FROM users WHERE uid = ?", {account}).value_or("");
    const auto rows =
        db_.query("SELECT id, ? || '/img/img/' || picture || '.png', stitle, title, description, qb_num, expiry "
                  "FROM adv_projects WHERE ? = '' OR subject = ? ORDER BY position",
                  {rootPath, subject, subject});
    Value projects = Value::array();
    for (const auto& row : rows)
        projects.append(Value::dictionary({
            {"id", std::stoll(*row[0])},
            {"img", Value::dictionary({{"url", *row[1]}})},
            {"stitle", *row[2]},
            {"title", *row[3]},
            {"description", *row[4]},
            {"qb_num", std::stoll(*row[5])},
            {"expiry", *row[6]},
        }));
    return projects;
}

Value SampleHomeStore::homeSuggests(const std::string& account, const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    // An account that chose no subject yet sees the first subject's, as its figures count it.
    std::string subject =
        db_.queryValue("SELECT json_extract(record, '$.subject') FROM users WHERE uid = ?", {account}).value_or("");
    if (subject.empty()) subject = db_.queryValue("SELECT k FROM subjects ORDER BY position LIMIT 1").value_or("");
    Value suggests = Value::array();
    for (const auto& row : db_.query("SELECT ? || '/banner/' || key FROM home_banners "
                                     "WHERE subject = '' OR subject = ? ORDER BY position",
                                     {rootPath, subject}))
        suggests.append(Value::dictionary({{"url", *row[0]}}));
    return Value::dictionary({{"suggests", suggests}});
}

std::optional<std::string> SampleHomeStore::bannerPage(const std::string& key, const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    const auto rows =
        db_.query("SELECT page, replace(command, '<rootpath>', ?) FROM home_banners WHERE key = ?", {rootPath, key});
    if (rows.empty()) return std::nullopt;
    std::string page = *rows[0][0];
    if (const std::size_t at = page.find(kCommandPlaceholder); at != std::string::npos)
        page.replace(at, std::string_view(kCommandPlaceholder).size(),
                     "/home/" + FormEncoding::percentEncode(*rows[0][1]));
    if (const std::size_t at = page.find("</head>"); at != std::string::npos) {
        auto themed = [this](const char* name, const char* fallback) {
            const std::string hex =
                db_.queryValue("SELECT hex FROM colours WHERE name = ?", {std::string(name)}).value_or("");
            return isHexColour(hex) ? hex : std::string(fallback);
        };
        std::string style = kBannerStyle;
        const std::pair<const char*, std::string> colours[] = {
            {kColourPlaceholder, themed("bgcolor_2", kHeaderColourFallback)},
            {kTextPlaceholder, themed("fontcolor_1", kTextColourFallback)},
            {kLinkPlaceholder, themed("color_5", kLinkColourFallback)},
        };
        for (const auto& [placeholder, hex] : colours)
            style.replace(style.find(placeholder), std::string_view(placeholder).size(), hex);
        page.insert(at, style);
    }
    return page;
}

Value SampleHomeStore::subjectsProgress(const std::string& account) {
    std::lock_guard lock(mutex_);
    const SampleQuestionBank bank(db_);
    const SampleAnswerHistory history(db_, account);
    const SamplePracticeStats stats(bank, history);
    Value list = Value::array();
    for (const auto& exam : db_.query("SELECT k FROM exams ORDER BY position")) {
        Value subjects = Value::array();
        for (const auto& row : db_.query("SELECT k FROM subjects WHERE exam = ? ORDER BY position", {exam[0]}))
            subjects.append(Value::dictionary({{"k", *row[0]}, {"progress", stats.subjectProgress(*row[0])}}));
        list.append(Value::dictionary({{"exam", *exam[0]}, {"subjects", subjects}}));
    }
    return list;
}
