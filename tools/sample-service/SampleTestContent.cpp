#include "SampleTestContent.h"

#include <optional>
#include <string>

#include "SampleDatabase.h"

namespace {

struct TestType {
    const char* key;
    const char* n;
    bool hasCategory;
    const char* img;
    const char* title;
    const char* desc;
    const char* btnText;
    int timeLimit;
};
const TestType kTypes[] = {
    {"zjcs", "章节测试", true, "", "", "", "", 0},
    {"mnks", "模拟考试", false, "<rootpath>/img/img/test_intro.png", "全真模拟考试",
     "按正式考试的题型与分值组卷，限时120分钟作答。交卷后即可查看得分、用时和每道题的解析。", "开始考试", 120},
};

struct Group {
    const char* title;
    const char* desc;
};
const Group kGroups[] = {
    {"一、单项选择题", "本类题共4小题，每小题5分，共20分。每小题备选答案中，只有一个符合题意的正确答案。"},
    {"二、多项选择题", "本类题共3小题，每小题10分，共30分。每小题备选答案中，有两个或两个以上符合题意的正确答案。"},
    {"三、判断题", "本类题共4小题，每小题5分，共20分。请判断每小题的表述是否正确。"},
    {"四、不定项选择题",
     "本类题共3小题，每小题10分，共30分。请根据资料回答问题，每小题备选答案中，有一个或一个以上符合题意的正确答案。"},
};

// The shared material of the fourth group.
constexpr const char* kMaterial =
    R"json({"title":"资料：","img":"","content":"甲公司为增值税一般纳税人，2024年3月发生如下经济业务：（1）3月5日，购入原材料一批，取得的增值税专用发票上注明价款50 000元，增值税税额6 500元，另支付运输费1 000元（不考虑运费的增值税），材料已验收入库，款项以银行存款支付。（2）3月20日，生产车间领用该批原材料30 000元用于产品生产。（3）3月31日，计提本月生产工人工资20 000元。"})json";

// Group (index into kGroups), whether it stands on the shared material, type, stem, options (JSON), correct
// keys (JSON), analysis, marks, key point.
struct Question {
    int group;
    bool onMaterial;
    int type;
    const char* content;
    const char* opt;
    const char* correct;
    const char* analysis;
    int score;
    int point;
};
constexpr const char* kTrueFalse = R"([{"k":"t","c":"正确"},{"k":"f","c":"错误"}])";
const Question kQuestions[] = {
    {0, false, 1, "下列各项中，属于会计基本假设的是（　）。",
     R"([{"k":"A","c":"会计主体"},{"k":"B","c":"历史成本"},{"k":"C","c":"权责发生制"},{"k":"D","c":"实质重于形式"}])",
     R"(["A"])", "会计基本假设包括会计主体、持续经营、会计分期和货币计量；历史成本是计量属性，权责发生制是会计基础。",
     5, 1002},
    {0, false, 1, "企业对可能发生的资产减值损失计提减值准备，体现的会计信息质量要求是（　）。",
     R"([{"k":"A","c":"可比性"},{"k":"B","c":"谨慎性"},{"k":"C","c":"重要性"},{"k":"D","c":"及时性"}])", R"(["B"])",
     "谨慎性要求不高估资产或者收益、不低估负债或者费用，计提资产减值准备正是其体现。", 5, 1003},
    {0, false, 1, "下列各项中，企业应通过“其他货币资金”科目核算的是（　）。",
     R"([{"k":"A","c":"银行汇票存款"},{"k":"B","c":"库存现金"},{"k":"C","c":"银行活期存款"},{"k":"D","c":"应收票据"}])",
     R"(["A"])", "银行汇票存款属于其他货币资金；库存现金和银行存款各有科目，应收票据是债权。", 5, 1005},
    {0, false, 1, "企业发出存货采用先进先出法计价，在物价持续上涨时，期末存货的账面价值会（　）。",
     R"([{"k":"A","c":"偏低"},{"k":"B","c":"偏高"},{"k":"C","c":"不受影响"},{"k":"D","c":"无法判断"}])", R"(["B"])",
     "先进先出法下期末存货按最近购入的较高单价计价，物价上涨时期末存货价值偏高。", 5, 1007},
    {1, false, 2, "下列各项中，属于会计信息质量要求的有（　）。",
     R"([{"k":"A","c":"可靠性"},{"k":"B","c":"相关性"},{"k":"C","c":"可理解性"},{"k":"D","c":"持续经营"}])",
     R"(["A","B","C"])", "持续经营是会计基本假设，不是会计信息质量要求。", 10, 1003},
    {1, false, 2, "下列各项中，应计入存货采购成本的有（　）。",
     R"([{"k":"A","c":"购买价款"},{"k":"B","c":"运输途中的合理损耗"},{"k":"C","c":"入库前的挑选整理费用"},{"k":"D","c":"入库后的仓储费用"}])",
     R"(["A","B","C"])", "入库后的仓储费用一般计入当期损益，不计入采购成本。", 10, 1007},
    {1, false, 2, "下列关于短期借款的表述中，正确的有（　）。",
     R"([{"k":"A","c":"短期借款是期限在一年以下（含一年）的借款"},{"k":"B","c":"预提的短期借款利息通过“应付利息”科目核算"},{"k":"C","c":"短期借款利息应计入财务费用"},{"k":"D","c":"偿还短期借款本金时应冲减财务费用"}])",
     R"(["A","B","C"])", "偿还本金时借记“短期借款”科目，与财务费用无关。", 10, 1009},
    {2, false, 3, "企业应当以权责发生制为基础进行会计确认、计量和报告。", kTrueFalse, R"(["t"])",
     "权责发生制是企业会计确认、计量和报告的基础。", 5, 1001},
    {2, false, 3, "会计主体一定是法律主体。", kTrueFalse, R"(["f"])",
     "法律主体一定是会计主体，会计主体不一定是法律主体，例如企业的分部。", 5, 1002},
    {2, false, 3, "企业的库存现金不论是否超过限额，都应在每日终了时全部存入银行。", kTrueFalse, R"(["f"])",
     "只有超过库存限额的现金才需要送存银行，限额内的现金可以留存备用。", 5, 1005},
    {2, false, 3, "企业为职工缴纳的社会保险费属于应付职工薪酬的核算内容。", kTrueFalse, R"(["t"])",
     "职工薪酬包括企业为职工缴纳的医疗、养老等社会保险费。", 5, 1010},
    {3, true, 2, "根据资料（1），甲公司购入原材料的入账成本是（　）元。",
     R"([{"k":"A","c":"50 000"},{"k":"B","c":"51 000"},{"k":"C","c":"56 500"},{"k":"D","c":"57 500"}])", R"(["B"])",
     "一般纳税人取得专用发票的增值税可以抵扣，入账成本为价款50 000元加运输费1 000元。", 10, 1007},
    {3, true, 2, "根据资料（2），下列会计处理中正确的是（　）。",
     R"([{"k":"A","c":"借记“生产成本”30 000元"},{"k":"B","c":"贷记“原材料”30 000元"},{"k":"C","c":"借记“制造费用”30 000元"},{"k":"D","c":"贷记“库存商品”30 000元"}])",
     R"(["A","B"])", "生产产品直接耗用的材料计入生产成本，同时减少原材料。", 10, 1007},
    {3, true, 2, "根据资料（3），甲公司计提生产工人工资时应借记的科目是（　）。",
     R"([{"k":"A","c":"生产成本"},{"k":"B","c":"制造费用"},{"k":"C","c":"管理费用"},{"k":"D","c":"应付职工薪酬"}])",
     R"(["A"])", "生产工人的工资直接计入生产成本，贷记“应付职工薪酬”。", 10, 1010},
};

// The mock exam's intro picture, served with the other pictures.
constexpr const char* kIntroPicture = "test_intro";
constexpr const char* kIntroPictureColour = "4a90e2";

std::string number(long long value) { return std::to_string(value); }

void createTables(SampleDatabase& db) {
    db.execute(R"sql(
CREATE TABLE IF NOT EXISTS test_types (
  key TEXT PRIMARY KEY, n TEXT NOT NULL, has_category INTEGER NOT NULL, img TEXT NOT NULL, title TEXT NOT NULL,
  description TEXT NOT NULL, btn_text TEXT NOT NULL, time_limit INTEGER NOT NULL, position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS test_groups (position INTEGER PRIMARY KEY, title TEXT NOT NULL, description TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS test_infos (
  id INTEGER PRIMARY KEY, grp INTEGER NOT NULL REFERENCES test_groups(position), material TEXT,
  position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS test_questions (
  qid INTEGER PRIMARY KEY, info INTEGER NOT NULL REFERENCES test_infos(id), type INTEGER NOT NULL,
  content TEXT NOT NULL, opt TEXT NOT NULL, correct TEXT NOT NULL, analysis TEXT NOT NULL,
  score INTEGER NOT NULL, point INTEGER NOT NULL, position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS test_suits (
  id INTEGER PRIMARY KEY AUTOINCREMENT, clientcode TEXT NOT NULL, title TEXT NOT NULL,
  time_limit INTEGER NOT NULL, qids TEXT NOT NULL, created TEXT NOT NULL, scoret INTEGER, used_time INTEGER);
CREATE TABLE IF NOT EXISTS test_answers (
  suit INTEGER NOT NULL REFERENCES test_suits(id), no INTEGER NOT NULL, answer TEXT NOT NULL,
  used_time INTEGER NOT NULL, PRIMARY KEY (suit, no));
)sql");
}

void seed(SampleDatabase& db) {
    long long i = 0;
    for (const TestType& t : kTypes)
        db.run("INSERT INTO test_types VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {t.key, t.n, t.hasCategory ? "1" : "0", t.img, t.title, t.desc, t.btnText, number(t.timeLimit),
                number(i++)});
    i = 0;
    for (const Group& g : kGroups) db.run("INSERT INTO test_groups VALUES (?, ?, ?)", {number(i++), g.title, g.desc});

    // A plain info a question, and one info for the questions on the material; qids apart from the practice bank.
    long long materialInfo = 0;
    long long infoPosition = 0;
    long long qid = 90001;
    for (const Question& q : kQuestions) {
        long long info = materialInfo;
        if (!q.onMaterial || materialInfo == 0) {
            db.run("INSERT INTO test_infos (grp, material, position) VALUES (?, ?, ?)",
                   {number(q.group), q.onMaterial ? std::optional<std::string>(kMaterial) : std::nullopt,
                    number(infoPosition++)});
            info = db.lastInsertRowId();
            if (q.onMaterial) materialInfo = info;
        }
        db.run("INSERT INTO test_questions VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {number(qid), number(info), number(q.type), q.content, q.opt, q.correct, q.analysis, number(q.score),
                number(q.point), number(qid)});
        ++qid;
    }
    db.run("INSERT OR IGNORE INTO pictures VALUES (?, 'img', ?)", {kIntroPicture, kIntroPictureColour});
}

}  // namespace

void SampleTestContent::createAndSeed(SampleDatabase& db) {
    createTables(db);
    if (db.queryValue("SELECT key FROM test_types LIMIT 1")) return;
    db.begin();
    try {
        seed(db);
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}
