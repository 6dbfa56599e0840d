/*
 * Builds and seeds the guide tables in a shared SampleDatabase from the constant tables below.
 * createAndSeed first creates guide_pictures and guide_messages in their own transaction. It then
 * opens a second transaction that fills both tables only while guide_messages is empty, and
 * rewrites guide_categories whenever its rows differ from kCategories. guide_categories is only
 * read and rewritten here, never created, so it must already exist. Any failure in the second
 * transaction rolls it back and rethrows.
 */
#include "SampleGuideContent.h"

#include <string>

#include "SampleDatabase.h"

namespace {

// clang-format off
struct Category { const char* key; const char* n; };
// The order here becomes each category's position (0, 1), which alignCategories compares and
// allMessages sorts by.
const Category kCategories[] = {
    {SampleGuideContent::kStudyKey, "备考"},
    {SampleGuideContent::kOfficialKey, "官方"},
};

// Pictures by name: width, height (pixels) and colour. Icons are square; the rest are full pictures with
// thumbnails. Each is served as its drawing (tools/artwork's GuideArtwork, drawn at these sizes), the
// colour only filling a picture added here without one.
struct Picture { const char* name; int width; int height; const char* hex; };
// Names are the primary key of guide_pictures, so a repeated name would break the insert; messages
// refer to these names in `icon` and `pictures`.
const Picture kPictures[] = {
    {"author_center", 80, 80, "f68e42"},
    {"author_team", 80, 80, "4a90e2"},
    {"calendar", 1000, 500, "6cbf3c"},
    {"notice", 500, 1000, "a05cc9"},
    {"desk", 800, 600, "f5a623"},
    {"card", 640, 640, "45c8b0"},
    {"grid_1", 900, 600, "e94e3c"},
    {"grid_2", 600, 900, "4a90e2"},
    {"grid_3", 800, 800, "f68e42"},
    {"grid_4", 1200, 675, "5cb85c"},
};

// Newest first within a category. `icon` names a picture ("" for none); `pictures` lists picture names
// separated by commas.
struct Message {
    int id; const char* category; const char* icon; const char* author; const char* time;
    const char* title; const char* content; const char* pictures;
};
// Ids are the primary key and also the paging cursor. Each id's hundreds digit becomes the author
// id: 101 gives "u1", 207 gives "u2".
const Message kMessages[] = {
    {101, "msg", "author_center", "考试中心", "2小时前", "2027年初级会计职称考试报名时间公布",
     "报名时间为2026年11月1日至11月30日，请考生登录所在地财政部门指定的网站报名，逾期不再补报。", "calendar"},
    {102, "msg", "", "教研组", "5小时前", "每天三十道题：四周备考计划",
     "第一周通读教材，第二周专项练习，第三周错题巩固，第四周模拟考试。每天坚持三十道题，考前把错题再做一遍。", ""},
    {103, "msg", "author_team", "教研组", "昨天 20:15", "资产章节高频考点梳理",
     "货币资金、应收款项和存货是每年必考的内容，建议结合分录理解，不要死记硬背。", "grid_1,grid_2,grid_3,grid_4"},
    {104, "msg", "author_center", "考试中心", "昨天 09:30", "考场规则提醒",
     "考试当天请携带准考证和有效身份证件，提前三十分钟到达考场。", "notice"},
    {105, "msg", "", "教研组", "2天前", "错题本怎么用才有效",
     "做错的题目先看解析，隔一天再做；连续两次做对再移出错题本。", "desk"},
    {106, "msg", "author_team", "教研组", "3天前", "经济法基础：增值税计算三步走",
     "先判断征税范围，再确定税率，最后计算应纳税额，注意进项税额的抵扣条件。", ""},
    {107, "msg", "author_team", "教研组", "4天前", "备考资料包",
     "教材目录、公式表、分录汇总和历年真题都整理好了，可以保存到手机随时查看。", "grid_3,grid_1,grid_4,grid_2"},
    {108, "msg", "author_center", "考试中心", "5天前", "无纸化考试操作说明",
     "考试采用计算机作答，请提前熟悉题型界面；单选题、多选题和判断题作答后都可以修改。", "card"},
    {109, "msg", "", "教研组", "一周前", "长期股权投资难点解析",
     "权益法下被投资单位实现净利润时，投资方按持股比例确认投资收益，同时调整长期股权投资的账面价值。", ""},
    {110, "msg", "author_team", "教研组", "一周前", "模拟考试怎么安排",
     "考前一个月每周做一套模拟卷，严格计时，做完对照解析查漏补缺。", "desk"},
    {111, "msg", "author_center", "考试中心", "两周前", "准考证打印通知",
     "准考证打印时间为考前十天，请及时登录报名网站打印。", ""},
    {112, "msg", "author_team", "教研组", "三周前", "开学第一课：如何读教材",
     "先看章节目录把握框架，再读重点段落，最后用练习检验自己是否真的读懂了。", "grid_2,grid_4,grid_1,grid_3"},
    {201, "reg", "author_center", "考试中心", "1小时前", "2027年考试大纲发布",
     "新大纲调整了资产、负债两章的考核要求，增加了政府会计的内容。", "grid_4,grid_3,grid_2,grid_1"},
    {202, "reg", "author_center", "考试中心", "3小时前", "考试时间安排",
     "考试于2027年5月中旬举行，分多个批次进行，具体场次以准考证为准。", "calendar"},
    {203, "reg", "", "考试中心", "昨天", "成绩查询说明",
     "考试结束后一个月内公布成绩，考生可在报名网站查询。", ""},
    {204, "reg", "author_center", "考试中心", "2天前", "证书领取办法",
     "成绩合格的考生可在公告发布后到当地财政部门领取证书，也可以申请电子证书。", "card"},
    {205, "reg", "author_center", "考试中心", "3天前", "报名费用标准",
     "报名费用按各省物价部门核定的标准收取，每科单独计费。", ""},
    {206, "reg", "", "考试中心", "一周前", "考试科目与题型",
     "初级资格考试设初级会计实务和经济法基础两个科目，题型包括单选、多选、判断和不定项选择。", "notice"},
    {207, "reg", "author_center", "考试中心", "两周前", "考区设置说明",
     "考区原则上设在地级市，考生应在报名所在地参加考试。", ""},
};
// clang-format on

std::string text(int number) { return std::to_string(number); }

// Runs inside createAndSeed's transaction, so a failing insert leaves neither table half filled.
void seedMessages(SampleDatabase& db) {
    for (const Picture& p : kPictures)
        db.run("INSERT INTO guide_pictures VALUES (?, ?, ?, ?)", {p.name, text(p.width), text(p.height), p.hex});
    // Positions run 0 to 18 across all messages rather than per category, so 201 gets 12. Paging
    // only asks for positions greater than the cursor's, so the gaps within a category do no harm.
    int position = 0;
    for (const Message& m : kMessages)
        db.run("INSERT INTO guide_messages VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {text(m.id), m.category, text(position++), m.icon, m.title, m.author,
                std::string("u").append(text(m.id / 100)), m.time, m.content, m.pictures});
}

// The exam structure lists these two categories; one seeded with others is brought in line with them.
void alignCategories(SampleDatabase& db) {
    // Flattens the stored rows into "key=name," pairs in position order, with NULL read as empty,
    // so one string comparison checks both content and order.
    std::string held;
    for (const auto& row : db.query("SELECT key, n FROM guide_categories ORDER BY position"))
        held += row[0].value_or("") + "=" + row[1].value_or("") + ",";
    std::string wanted;
    for (const Category& c : kCategories) wanted += std::string(c.key) + "=" + c.n + ",";
    // Leaves a matching table untouched. Otherwise every row is replaced, so a category seeded
    // earlier under another key disappears. Its messages stay in guide_messages but are dropped by
    // allMessages' join and answered NoCategory by paging.
    if (held == wanted) return;
    db.run("DELETE FROM guide_categories");
    int position = 0;
    for (const Category& c : kCategories)
        db.run("INSERT INTO guide_categories VALUES (?, ?, ?)", {c.key, c.n, text(position++)});
}

}  // namespace

void SampleGuideContent::createAndSeed(SampleDatabase& db) {
    // The script commits its own transaction, so the tables exist even if the seeding below fails
    // and is rolled back.
    db.execute(R"sql(
BEGIN;
CREATE TABLE IF NOT EXISTS guide_pictures (
  name TEXT PRIMARY KEY, width INTEGER NOT NULL, height INTEGER NOT NULL, hex TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS guide_messages (
  id INTEGER PRIMARY KEY, category TEXT NOT NULL, position INTEGER NOT NULL, icon TEXT NOT NULL,
  title TEXT NOT NULL, author_name TEXT NOT NULL, author_id TEXT NOT NULL, time_text TEXT NOT NULL,
  content TEXT NOT NULL, pictures TEXT NOT NULL);
COMMIT;
)sql");
    db.begin();
    try {
        // Pictures are seeded only together with messages, so a database that already has messages
        // gets no new pictures from kPictures.
        if (!db.queryValue("SELECT 1 FROM guide_messages LIMIT 1")) seedMessages(db);
        alignCategories(db);
        db.commit();
    } catch (...) {
        // Undoes a partial seed or category rewrite before passing the error on.
        db.rollback();
        throw;
    }
}
