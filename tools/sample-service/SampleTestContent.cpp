/*
 * Defines the test types, the four question groups, one shared material and the test question bank
 * as constant tables, and writes them into the database. createAndSeed first makes sure the suite
 * and answer tables exist; these are never dropped. It then compares the stored content revision
 * with kContentRevision, and only on a mismatch does it drop, recreate and seed the four content
 * tables inside one transaction, so a failure leaves the old content and revision in place.
 * Seeding gives each plain question an info of its own, gathers questions on the material into one
 * shared info, and hands out qids in array order.
 */
#include "SampleTestContent.h"

#include <optional>
#include <string>

#include "SampleDatabase.h"

namespace {

// One test type of the tests tab. hasCategory marks types listed with chapter categories; the
// others carry an intro picture, title, description, button text and their own time limit in
// minutes.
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
// Seeded into test_types in this order, with the array index as position. The store adds a chapter
// test's time limit itself; the mock exam's img holds a placeholder the store replaces with the
// root path.
const TestType kTypes[] = {
    {"zjcs", "章节测试", true, "", "", "", "", 0},
    {"mnks", "模拟考试", false, "<rootpath>/img/img/test_intro.png", "全真模拟考试",
     "按正式考试的题型与分值组卷，限时120分钟作答。交卷后即可查看得分、用时和每道题的解析。", "开始考试", 120},
};

// Each group's rule for the description; the counts and marks before it follow from the suite's questions.
struct Group {
    // Heading shown above the group's questions.
    const char* title;
    const char* rule;
    // Marks for every question of the group. Seeding copies this into each question's score, and
    // the store uses it for the group description and for marking.
    int score;
};
// The array index is the group's position, stored in test_groups and in each info's grp; the store
// orders suites by it. The first subject's 4 single, 3 multiple, 4 true/false and 3 material
// questions give 4×5 + 3×10 + 4×5 + 3×10 = 100 marks.
const Group kGroups[] = {
    {"一、单项选择题", "每小题备选答案中，只有一个符合题意的正确答案。", 5},
    {"二、多项选择题", "每小题备选答案中，有两个或两个以上符合题意的正确答案。", 10},
    {"三、判断题", "请判断每小题的表述是否正确。", 5},
    {"四、不定项选择题", "请根据资料回答问题，每小题备选答案中，有一个或一个以上符合题意的正确答案。", 10},
};

// The shared material of the fourth group.
constexpr const char* kMaterial =
    R"json({"title":"资料：","img":"","content":"甲公司为增值税一般纳税人，2024年3月发生如下经济业务：（1）3月5日，购入原材料一批，取得的增值税专用发票上注明价款50 000元，增值税税额6 500元，另支付运输费1 000元（不考虑运费的增值税），材料已验收入库，款项以银行存款支付。（2）3月20日，生产车间领用该批原材料30 000元用于产品生产。（3）3月31日，计提本月生产工人工资20 000元。"})json";

// Group (index into kGroups), whether it stands on the shared material, type, stem, options (JSON), correct
// keys (JSON), analysis, key point. A question belongs to the chapter of its key point; a chapter test is
// its chapter's questions, a mock exam its subject's.
struct Question {
    // Index into kGroups; it must be below the array's size, since seeding reads
    // kGroups[group].score.
    int group;
    // True puts the question in the single info that carries kMaterial; the store then sends the
    // material with that info.
    bool onMaterial;
    int type;
    const char* content;
    // Options as a JSON array of key/caption pairs; the store parses it with Value::fromJson, so
    // it must be valid JSON.
    const char* opt;
    // The right keys as a JSON array. The store marks an answer right only when its
    // comma-separated keys equal this set exactly.
    const char* correct;
    const char* analysis;
    // Id of a point row; the store finds a question's chapter through that row's parent, or the
    // row itself when it has none.
    int point;
};
// True/false options use the keys t and f, which the correct arrays of type 3 questions refer to.
constexpr const char* kTrueFalse = R"([{"k":"t","c":"正确"},{"k":"f","c":"错误"}])";
// clang-format off
const Question kQuestions[] = {
    // 初级会计实务
    {0, false, 1, "下列各项中，属于会计基本假设的是（　）。",
     R"([{"k":"A","c":"会计主体"},{"k":"B","c":"历史成本"},{"k":"C","c":"权责发生制"},{"k":"D","c":"实质重于形式"}])",
     R"(["A"])", "会计基本假设包括会计主体、持续经营、会计分期和货币计量；历史成本是计量属性，权责发生制是会计基础。", 1002},
    {0, false, 1, "企业对可能发生的资产减值损失计提减值准备，体现的会计信息质量要求是（　）。",
     R"([{"k":"A","c":"可比性"},{"k":"B","c":"谨慎性"},{"k":"C","c":"重要性"},{"k":"D","c":"及时性"}])", R"(["B"])",
     "谨慎性要求不高估资产或者收益、不低估负债或者费用，计提资产减值准备正是其体现。", 1003},
    {0, false, 1, "下列各项中，企业应通过“其他货币资金”科目核算的是（　）。",
     R"([{"k":"A","c":"银行汇票存款"},{"k":"B","c":"库存现金"},{"k":"C","c":"银行活期存款"},{"k":"D","c":"应收票据"}])",
     R"(["A"])", "银行汇票存款属于其他货币资金；库存现金和银行存款各有科目，应收票据是债权。", 1005},
    {0, false, 1, "企业发出存货采用先进先出法计价，在物价持续上涨时，期末存货的账面价值会（　）。",
     R"([{"k":"A","c":"偏低"},{"k":"B","c":"偏高"},{"k":"C","c":"不受影响"},{"k":"D","c":"无法判断"}])", R"(["B"])",
     "先进先出法下期末存货按最近购入的较高单价计价，物价上涨时期末存货价值偏高。", 1007},
    {1, false, 2, "下列各项中，属于会计信息质量要求的有（　）。",
     R"([{"k":"A","c":"可靠性"},{"k":"B","c":"相关性"},{"k":"C","c":"可理解性"},{"k":"D","c":"持续经营"}])",
     R"(["A","B","C"])", "持续经营是会计基本假设，不是会计信息质量要求。", 1003},
    {1, false, 2, "下列各项中，应计入存货采购成本的有（　）。",
     R"([{"k":"A","c":"购买价款"},{"k":"B","c":"运输途中的合理损耗"},{"k":"C","c":"入库前的挑选整理费用"},{"k":"D","c":"入库后的仓储费用"}])",
     R"(["A","B","C"])", "入库后的仓储费用一般计入当期损益，不计入采购成本。", 1007},
    {1, false, 2, "下列关于短期借款的表述中，正确的有（　）。",
     R"([{"k":"A","c":"短期借款是期限在一年以下（含一年）的借款"},{"k":"B","c":"预提的短期借款利息通过“应付利息”科目核算"},{"k":"C","c":"短期借款利息应计入财务费用"},{"k":"D","c":"偿还短期借款本金时应冲减财务费用"}])",
     R"(["A","B","C"])", "偿还本金时借记“短期借款”科目，与财务费用无关。", 1009},
    {2, false, 3, "企业应当以权责发生制为基础进行会计确认、计量和报告。", kTrueFalse, R"(["t"])",
     "权责发生制是企业会计确认、计量和报告的基础。", 1001},
    {2, false, 3, "会计主体一定是法律主体。", kTrueFalse, R"(["f"])",
     "法律主体一定是会计主体，会计主体不一定是法律主体，例如企业的分部。", 1002},
    {2, false, 3, "企业的库存现金不论是否超过限额，都应在每日终了时全部存入银行。", kTrueFalse, R"(["f"])",
     "只有超过库存限额的现金才需要送存银行，限额内的现金可以留存备用。", 1005},
    {2, false, 3, "企业为职工缴纳的社会保险费属于应付职工薪酬的核算内容。", kTrueFalse, R"(["t"])",
     "职工薪酬包括企业为职工缴纳的医疗、养老等社会保险费。", 1010},
    {3, true, 2, "根据资料（1），甲公司购入原材料的入账成本是（　）元。",
     R"([{"k":"A","c":"50 000"},{"k":"B","c":"51 000"},{"k":"C","c":"56 500"},{"k":"D","c":"57 500"}])", R"(["B"])",
     "一般纳税人取得专用发票的增值税可以抵扣，入账成本为价款50 000元加运输费1 000元。", 1007},
    {3, true, 2, "根据资料（2），下列会计处理中正确的是（　）。",
     R"([{"k":"A","c":"借记“生产成本”30 000元"},{"k":"B","c":"贷记“原材料”30 000元"},{"k":"C","c":"借记“制造费用”30 000元"},{"k":"D","c":"贷记“库存商品”30 000元"}])",
     R"(["A","B"])", "生产产品直接耗用的材料计入生产成本，同时减少原材料。", 1007},
    {3, true, 2, "根据资料（3），甲公司计提生产工人工资时应借记的科目是（　）。",
     R"([{"k":"A","c":"生产成本"},{"k":"B","c":"制造费用"},{"k":"C","c":"管理费用"},{"k":"D","c":"应付职工薪酬"}])",
     R"(["A"])", "生产工人的工资直接计入生产成本，贷记“应付职工薪酬”。", 1010},

    // 经济法基础
    {0, false, 1, "下列各项中，属于法律关系客体中“物”的是（　）。",
     R"([{"k":"A","c":"专利技术"},{"k":"B","c":"土地"},{"k":"C","c":"人身"},{"k":"D","c":"劳务"}])", R"(["B"])",
     "物是能满足人们需要、能被人控制的物质资料，土地属于物；专利技术是智力成果，劳务是行为。", 2002},
    {0, false, 1, "下列法律责任形式中，属于民事责任的是（　）。",
     R"([{"k":"A","c":"罚款"},{"k":"B","c":"支付违约金"},{"k":"C","c":"拘役"},{"k":"D","c":"记过"}])", R"(["B"])",
     "支付违约金是民事责任；罚款是行政处罚，拘役是刑罚，记过是处分。", 2003},
    {1, false, 2, "下列各项中，属于行政处罚种类的有（　）。",
     R"([{"k":"A","c":"警告"},{"k":"B","c":"罚款"},{"k":"C","c":"暂扣许可证件"},{"k":"D","c":"罚金"}])",
     R"(["A","B","C"])", "罚金是刑罚中的附加刑，不属于行政处罚。", 2003},
    {2, false, 3, "法人可以成为法律关系的主体。", kTrueFalse, R"(["t"])",
     "法律关系主体包括自然人、法人、非法人组织和国家。", 2002},
    {0, false, 1, "劳动合同期限三个月以上不满一年的，试用期不得超过（　）。",
     R"([{"k":"A","c":"1个月"},{"k":"B","c":"2个月"},{"k":"C","c":"3个月"},{"k":"D","c":"6个月"}])", R"(["A"])",
     "劳动合同期限三个月以上不满一年的，试用期不得超过一个月。", 2005},
    {0, false, 1, "下列社会保险中，需要职工个人缴费的是（　）。",
     R"([{"k":"A","c":"工伤保险"},{"k":"B","c":"生育保险"},{"k":"C","c":"基本养老保险"},{"k":"D","c":"以上都不需要"}])",
     R"(["C"])", "基本养老保险由用人单位和职工共同缴纳；工伤保险和生育保险由用人单位缴纳。", 2006},
    {1, false, 2, "下列情形中，导致劳动合同无效或者部分无效的有（　）。",
     R"([{"k":"A","c":"以欺诈手段订立的"},{"k":"B","c":"用人单位免除自己法定责任的"},{"k":"C","c":"违反法律强制性规定的"},{"k":"D","c":"约定了试用期的"}])",
     R"(["A","B","C"])", "试用期是合法的可备条款，约定试用期不导致劳动合同无效。", 2005},
    {2, false, 3, "失业人员在领取失业保险金期间，应当缴纳的基本医疗保险费从失业保险基金中支付。", kTrueFalse,
     R"(["t"])", "领取失业保险金期间参加职工基本医疗保险，应缴纳的医疗保险费由失业保险基金支付，个人不缴纳。", 2006},
    {0, false, 1, "下列各项中，应按“销售服务”缴纳增值税的是（　）。",
     R"([{"k":"A","c":"销售汽车"},{"k":"B","c":"提供交通运输服务"},{"k":"C","c":"转让专利权"},{"k":"D","c":"销售住房"}])",
     R"(["B"])", "交通运输服务属于销售服务；销售汽车是销售货物，转让专利权是销售无形资产，销售住房是销售不动产。", 2008},
    {0, false, 1, "增值税一般纳税人销售货物适用的基本税率是（　）。",
     R"([{"k":"A","c":"6%"},{"k":"B","c":"9%"},{"k":"C","c":"13%"},{"k":"D","c":"3%"}])", R"(["C"])",
     "销售货物、加工修理修配劳务和有形动产租赁服务的基本税率为13%。", 2009},
    {1, false, 2, "下列各项中，免征增值税的有（　）。",
     R"([{"k":"A","c":"农业生产者销售的自产农产品"},{"k":"B","c":"避孕药品和用具"},{"k":"C","c":"古旧图书"},{"k":"D","c":"商场销售的家用电器"}])",
     R"(["A","B","C"])", "商场销售家用电器照常征收增值税。", 2008},
    {2, false, 3, "小规模纳税人销售货物，按销售额和征收率计算应纳税额，不得抵扣进项税额。", kTrueFalse, R"(["t"])",
     "小规模纳税人适用简易计税方法，应纳税额 = 销售额 × 征收率，不得抵扣进项税额。", 2009},

    // 中级会计实务
    {0, false, 1, "资产负债表日，存货应当按照（　）计量。",
     R"([{"k":"A","c":"成本"},{"k":"B","c":"可变现净值"},{"k":"C","c":"成本与可变现净值孰低"},{"k":"D","c":"公允价值"}])",
     R"(["C"])", "资产负债表日，存货按成本与可变现净值孰低计量。", 3003},
    {0, false, 1, "委托加工物资收回后直接用于出售的，受托方代收代缴的消费税应计入（　）。",
     R"([{"k":"A","c":"委托加工物资成本"},{"k":"B","c":"应交税费"},{"k":"C","c":"税金及附加"},{"k":"D","c":"管理费用"}])",
     R"(["A"])", "收回后直接出售的，代收代缴的消费税计入委托加工物资的成本。", 3002},
    {1, false, 2, "下列各项中，应计入存货成本的有（　）。",
     R"([{"k":"A","c":"采购价款"},{"k":"B","c":"进口关税"},{"k":"C","c":"为特定客户设计产品的设计费用"},{"k":"D","c":"非正常消耗的直接材料"}])",
     R"(["A","B","C"])", "非正常消耗的直接材料、直接人工和制造费用计入当期损益。", 3002},
    {2, false, 3, "已计提的存货跌价准备，在以后减值因素消失时不得转回。", kTrueFalse, R"(["f"])",
     "减记存货价值的因素已经消失的，应在原已计提的存货跌价准备金额内转回，转回的金额计入当期损益。", 3003},
    {0, false, 1, "投资方对被投资单位具有重大影响的长期股权投资，后续计量应采用（　）。",
     R"([{"k":"A","c":"成本法"},{"k":"B","c":"权益法"},{"k":"C","c":"公允价值计量"},{"k":"D","c":"摊余成本计量"}])",
     R"(["B"])", "对联营企业和合营企业的投资采用权益法核算；对子公司的投资采用成本法。", 3006},
    {0, false, 1, "同一控制下企业合并取得的长期股权投资，初始投资成本按（　）确定。",
     R"([{"k":"A","c":"支付对价的公允价值"},{"k":"B","c":"被合并方所有者权益在最终控制方合并财务报表中的账面价值的份额"},{"k":"C","c":"被合并方可辨认净资产公允价值的份额"},{"k":"D","c":"支付对价的账面价值"}])",
     R"(["B"])", "同一控制下企业合并，以被合并方所有者权益在最终控制方合并财务报表中的账面价值的份额作为初始投资成本。", 3005},
    {1, false, 2, "采用权益法核算时，下列各项中会引起长期股权投资账面价值变动的有（　）。",
     R"([{"k":"A","c":"被投资单位实现净利润"},{"k":"B","c":"被投资单位宣告分派现金股利"},{"k":"C","c":"被投资单位其他综合收益增加"},{"k":"D","c":"被投资单位分派股票股利"}])",
     R"(["A","B","C"])", "被投资单位分派股票股利，投资方不作账务处理，只备查登记增加的股数。", 3006},
    {2, false, 3, "非同一控制下企业合并发生的审计、法律服务等中介费用，应计入长期股权投资的初始投资成本。", kTrueFalse,
     R"(["f"])", "非同一控制下企业合并的审计、法律服务等中介费用，于发生时计入管理费用。", 3005},
    {0, false, 1, "企业应当在客户取得相关商品的（　）时确认收入。",
     R"([{"k":"A","c":"所有权凭证"},{"k":"B","c":"控制权"},{"k":"C","c":"实物"},{"k":"D","c":"发票"}])", R"(["B"])",
     "企业在履行了合同中的履约义务，即客户取得相关商品控制权时确认收入。", 3008},
    {0, false, 1, "合同包含多项履约义务的，企业应当按照各单项履约义务所承诺商品的（　）的相对比例分摊交易价格。",
     R"([{"k":"A","c":"成本"},{"k":"B","c":"单独售价"},{"k":"C","c":"公允价值"},{"k":"D","c":"账面价值"}])", R"(["B"])",
     "交易价格按各单项履约义务所承诺商品的单独售价的相对比例分摊。", 3009},
    {1, false, 2, "下列各项中，企业在确定交易价格时应当考虑的有（　）。",
     R"([{"k":"A","c":"可变对价"},{"k":"B","c":"合同中存在的重大融资成分"},{"k":"C","c":"非现金对价"},{"k":"D","c":"应付客户对价"}])",
     R"(["A","B","C","D"])", "确定交易价格时应考虑可变对价、重大融资成分、非现金对价和应付客户对价等因素的影响。", 3009},
    {2, false, 3, "企业代第三方收取的款项，应当作为交易价格的一部分确认为收入。", kTrueFalse, R"(["f"])",
     "代第三方收取的款项以及预期将退还给客户的款项应当作为负债处理，不计入交易价格。", 3008},

    // 财务管理
    {0, false, 1, "在利率和期数相同的条件下，复利现值系数与复利终值系数（　）。",
     R"([{"k":"A","c":"互为倒数"},{"k":"B","c":"相等"},{"k":"C","c":"之和为1"},{"k":"D","c":"没有关系"}])", R"(["A"])",
     "复利终值系数为 (1 + i)ⁿ，复利现值系数为 (1 + i)⁻ⁿ，两者互为倒数。", 4002},
    {0, false, 1, "下列各项中，能够衡量资产风险大小的指标是（　）。",
     R"([{"k":"A","c":"期望值"},{"k":"B","c":"标准差"},{"k":"C","c":"必要收益率"},{"k":"D","c":"无风险利率"}])", R"(["B"])",
     "方差、标准差和标准差率可以衡量风险；期望值反映预计收益的平均水平，不能衡量风险。", 4003},
    {1, false, 2, "下列各项中，属于年金形式的有（　）。",
     R"([{"k":"A","c":"按直线法计提的折旧"},{"k":"B","c":"等额分期付款"},{"k":"C","c":"定期等额支付的租金"},{"k":"D","c":"按产量法计提的折旧"}])",
     R"(["A","B","C"])", "按产量法计提的折旧各期金额不等，不属于年金。", 4002},
    {2, false, 3, "通过资产组合可以分散全部风险。", kTrueFalse, R"(["f"])",
     "资产组合只能分散非系统风险，系统风险不能通过资产组合分散。", 4003},
    {0, false, 1, "以历史期经济活动及其预算为基础，结合预算期的变动调整原有费用项目而编制预算的方法是（　）。",
     R"([{"k":"A","c":"增量预算法"},{"k":"B","c":"零基预算法"},{"k":"C","c":"固定预算法"},{"k":"D","c":"滚动预算法"}])",
     R"(["A"])", "增量预算法以历史期的经济活动及其预算为基础调整编制；零基预算法不考虑以往情况，从零出发。", 4005},
    {0, false, 1, "下列预算编制方法中，能使预算期间与会计期间相对应的是（　）。",
     R"([{"k":"A","c":"滚动预算法"},{"k":"B","c":"定期预算法"},{"k":"C","c":"弹性预算法"},{"k":"D","c":"零基预算法"}])",
     R"(["B"])", "定期预算法以固定的会计期间作为预算期，便于将实际数与预算数对比。", 4005},
    {1, false, 2, "下列各项中，属于零基预算法优点的有（　）。",
     R"([{"k":"A","c":"不受历史期不合理因素的影响"},{"k":"B","c":"有助于增加预算编制的透明度"},{"k":"C","c":"编制工作量小"},{"k":"D","c":"能够灵活应对内外环境的变化"}])",
     R"(["A","B","D"])", "零基预算法的缺点是编制工作量较大、成本较高。", 4005},
    {2, false, 3, "弹性预算法适用于与业务量有关的预算的编制。", kTrueFalse, R"(["t"])",
     "弹性预算法按一系列业务量水平编制，适用于成本费用、利润等与业务量有关的预算。", 4005},

    // 经济法
    {0, false, 1, "有限责任公司由（　）以下股东出资设立。",
     R"([{"k":"A","c":"30人"},{"k":"B","c":"50人"},{"k":"C","c":"100人"},{"k":"D","c":"200人"}])", R"(["B"])",
     "有限责任公司由五十个以下股东出资设立。", 4102},
    {0, false, 1, "设立股份有限公司，发起人的人数应当为（　）。",
     R"([{"k":"A","c":"1人以上200人以下"},{"k":"B","c":"2人以上200人以下"},{"k":"C","c":"2人以上50人以下"},{"k":"D","c":"5人以上"}])",
     R"(["A"])", "设立股份有限公司，应当有一人以上二百人以下为发起人，其中半数以上的发起人在中国境内有住所。", 4103},
    {1, false, 2, "有限责任公司股东会的下列决议中，须经代表三分之二以上表决权的股东通过的有（　）。",
     R"([{"k":"A","c":"修改公司章程"},{"k":"B","c":"增加注册资本"},{"k":"C","c":"公司合并"},{"k":"D","c":"选举监事"}])",
     R"(["A","B","C"])", "修改章程，增减注册资本，合并、分立、解散或者变更公司形式的决议，须经代表三分之二以上表决权的股东通过。",
     4102},
    {2, false, 3, "股份有限公司的股东会应当每年召开一次年会。", kTrueFalse, R"(["t"])",
     "股东会应当每年召开一次年会；出现法定情形的，应当在两个月内召开临时股东会。", 4103},
};
// clang-format on

// The mock exam's intro picture, served with the other pictures.
constexpr const char* kIntroPicture = "test_intro";
constexpr const char* kIntroPictureColour = "4a90e2";

// Raised when the content or its tables change: an older database gets the new content, its suites kept.
constexpr const char* kContentRevision = "2";

// Turns numbers into the text parameters that db.run binds.
std::string number(long long value) { return std::to_string(value); }

// Suites and their answers outlive content revisions. scoret and used_time stay NULL until a suite
// is handed in, and the primary key on (suit, no) keeps one answer per question number.
void createSuiteTables(SampleDatabase& db) {
    db.execute(R"sql(
CREATE TABLE IF NOT EXISTS test_suits (
  id INTEGER PRIMARY KEY AUTOINCREMENT, clientcode TEXT NOT NULL, title TEXT NOT NULL,
  time_limit INTEGER NOT NULL, qids TEXT NOT NULL, created TEXT NOT NULL, scoret INTEGER, used_time INTEGER);
CREATE TABLE IF NOT EXISTS test_answers (
  suit INTEGER NOT NULL REFERENCES test_suits(id), no INTEGER NOT NULL, answer TEXT NOT NULL,
  used_time INTEGER NOT NULL, PRIMARY KEY (suit, no));
)sql");
}

// Drops the tables that reference others before those they reference, then recreates all four
// empty. test_questions refers to points, which this file does not create, so those rows must
// already exist for the store's joins to find a question.
void replaceContentTables(SampleDatabase& db) {
    db.execute(R"sql(
DROP TABLE IF EXISTS test_questions;
DROP TABLE IF EXISTS test_infos;
DROP TABLE IF EXISTS test_groups;
DROP TABLE IF EXISTS test_types;
CREATE TABLE test_types (
  key TEXT PRIMARY KEY, n TEXT NOT NULL, has_category INTEGER NOT NULL, img TEXT NOT NULL, title TEXT NOT NULL,
  description TEXT NOT NULL, btn_text TEXT NOT NULL, time_limit INTEGER NOT NULL, position INTEGER NOT NULL);
CREATE TABLE test_groups (
  position INTEGER PRIMARY KEY, title TEXT NOT NULL, rule TEXT NOT NULL, score INTEGER NOT NULL);
CREATE TABLE test_infos (
  id INTEGER PRIMARY KEY, grp INTEGER NOT NULL REFERENCES test_groups(position), material TEXT,
  position INTEGER NOT NULL);
CREATE TABLE test_questions (
  qid INTEGER PRIMARY KEY, info INTEGER NOT NULL REFERENCES test_infos(id), type INTEGER NOT NULL,
  content TEXT NOT NULL, opt TEXT NOT NULL, correct TEXT NOT NULL, analysis TEXT NOT NULL,
  score INTEGER NOT NULL, point INTEGER NOT NULL REFERENCES points(id), position INTEGER NOT NULL);
)sql");
}

// Must run inside the transaction opened by createAndSeed, after replaceContentTables, because it
// inserts with explicit keys into freshly emptied tables.
void seed(SampleDatabase& db) {
    // The same counter provides the position of types and then of groups, each starting at 0.
    long long i = 0;
    for (const TestType& t : kTypes)
        db.run("INSERT INTO test_types VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {t.key, t.n, t.hasCategory ? "1" : "0", t.img, t.title, t.desc, t.btnText, number(t.timeLimit),
                number(i++)});
    // Reset so groups get positions 0 to 3, matching the kGroups indices stored in each info.
    i = 0;
    for (const Group& g : kGroups)
        db.run("INSERT INTO test_groups VALUES (?, ?, ?, ?)", {number(i++), g.title, g.rule, number(g.score)});

    // A plain info a question, and one info for the questions on the material; qids apart from the practice bank.
    long long materialInfo = 0;
    // Counts every info created, so infos keep the order of their first question in kQuestions.
    long long infoPosition = 0;
    // Start of the test qids. Since they rise by one in array order, a reseed gives each array
    // entry the same qid, and the qid lists of kept suites still name the same questions.
    long long qid = 90001;
    for (const Question& q : kQuestions) {
        // Defaults to the shared material info, which is used only when the question is on the
        // material and that info already exists.
        long long info = materialInfo;
        // A plain question, or the first question on the material, opens a new info; the material
        // text is stored only for the latter, so a plain info has a NULL material.
        if (!q.onMaterial || materialInfo == 0) {
            db.run("INSERT INTO test_infos (grp, material, position) VALUES (?, ?, ?)",
                   {number(q.group), q.onMaterial ? std::optional<std::string>(kMaterial) : std::nullopt,
                    number(infoPosition++)});
            // Read straight after the info insert, before the question insert changes the last row
            // id.
            info = db.lastInsertRowId();
            // Remembers the material info so that every later question on the material joins it.
            // In the table order, the three material questions share one info whose position comes
            // after the first subject's true/false infos.
            if (q.onMaterial) materialInfo = info;
        }
        // The qid also serves as the question's position, so questions within an info are ordered
        // by qid.
        db.run("INSERT INTO test_questions VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {number(qid), number(info), number(q.type), q.content, q.opt, q.correct, q.analysis,
                number(kGroups[q.group].score), number(q.point), number(qid)});
        ++qid;
    }
    // Keeps any picture row already stored under this name.
    db.run("INSERT OR IGNORE INTO pictures VALUES (?, 'img', ?)", {kIntroPicture, kIntroPictureColour});
    // Written last, so the revision is recorded only when the whole seed succeeds and the
    // transaction commits.
    db.run("INSERT OR REPLACE INTO meta VALUES ('test_content', ?)", {kContentRevision});
}

}  // namespace

// Creating the suite tables comes before the revision check so that they exist even when the
// content is current.
void SampleTestContent::createAndSeed(SampleDatabase& db) {
    createSuiteTables(db);
    // A missing meta row compares unequal, so a database never seeded gets the content; an equal
    // revision skips everything below.
    if (db.queryValue("SELECT value FROM meta WHERE key = 'test_content'") == kContentRevision) return;
    db.begin();
    try {
        replaceContentTables(db);
        seed(db);
        db.commit();
    } catch (...) {
        // Rolls back the dropped and half-seeded tables and then rethrows, so the caller still
        // sees the failure.
        db.rollback();
        throw;
    }
}
