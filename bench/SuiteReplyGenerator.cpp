/*
 * Builds two deterministic suite replies as compact JSON text from a seeded generator: json() with
 * long analyses and one info per group, and suiteShapedReplyJson() with short texts, author blocks
 * and shared materials. Each builder draws from one Random in a fixed order, so adding or moving a
 * draw changes every value after it. json() uses nlohmann::json, whose objects keep keys sorted,
 * while the suite-shaped reply uses ordered_json, which keeps keys in the order written.
 */
#include "bench/SuiteReplyGenerator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// Characters of accounting exam texts; picked at random so that the text compresses like real prose
// rather than like a repeated sample.
constexpr std::string_view kCharacters =
    "会计基础财务管理经济法税务审计成本核算资产负债所有者权益收入费用利润现金流量表企业单位凭证账簿"
    "借贷记账方法原始记账科目余额发生额期末期初结转折旧摊销存货应收应付款项银行存款库存现金固定无形"
    "长期短期投资筹资分配股东股利资本公积盈余未分配职工薪酬增值消费所得印花城市维护建设教育附加的是"
    "在了不和有大这主中人上为们地个用工时要动国产以我到他会作来分生对于学下级就年阶义发成部民可出能"
    "方进同行面说种过命度革而多子后自社加小机也经力线本电高量长党得实家定深法表着水理化争现所二起政"
    "三好十战无农使性前等反体合斗路图把结第里正新开论之物从当两些还天资事队批如应形想制心样干都向变"
    "关点育重其思与间内去因件日利相由压员气业代全组数果期导平各基或月毛然问比展那它最及外没看治提五"
    "解系林者米群头意只明四道马认次文通但条较克又公孔领军流入接席位情运器并飞原油放立题质指建区验活"
    "众很教决特此常石强极土少已根共直团统式转别造切九你取西持总料连任志观调七么山程百报更见必真保热"
    "委手改管处己将修支识病象几先老光专什六型具示复安带每东增则完风回南广劳轮科北打积车计给节做务被"
    "整联步类集号列温装即毫知轴研单色坚据速防史拉世设达尔场织历花受求传口断况采精金界品判参层止边清"
    "至万确究书术状厂须离再目海交权且儿青才证低越际八试规斯近注办布门铁需走议县兵固除般引齿千胜细影"
    "济白格效置推空配刀叶率述今选养德话查差半敌始片施响收华觉备名红续均药标记难存测士身紧液派准斤角"
    "降维板许破述技消底床田势端感往神便贺村构照容非搞亚磨族火段算适讲按值美态黄易彪服早班麦削信排台";

constexpr std::string_view kPunctuation[] = {"，", "。", "、", "；", "："};

// Xorshift on 64 bits: a seed of zero stays zero and every draw is then zero, so seeds must be
// nonzero.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_);
    }
    int between(int low, int high) {
        // Inclusive at both ends: between(1, 3) takes next() % 3, from 0 to 2, and gives 1 to 3.
        return low + static_cast<int>(next() % static_cast<std::uint32_t>(high - low + 1));
    }

private:
    std::uint64_t state_;
};

// UTF-8 characters of the pool, each three bytes.
std::vector<std::string_view> characterPool() {
    std::vector<std::string_view> pool;
    // Slices by three bytes, so every pool entry must be a three-byte UTF-8 character; a trailing
    // remainder under three bytes is dropped.
    for (std::size_t i = 0; i + 3 <= kCharacters.size(); i += 3) pool.push_back(kCharacters.substr(i, 3));
    return pool;
}

std::string chineseText(Random& random, int characters) {
    static const std::vector<std::string_view> pool = characterPool();
    std::string text;
    // The punctuation marks are three bytes each as well, so this reserve matches the final size
    // exactly.
    text.reserve(static_cast<std::size_t>(characters) * 3);
    for (int i = 0; i < characters; ++i) {
        // About one position in twelve, never the first, becomes a punctuation mark. The text
        // always holds exactly `characters` characters, but such a position takes two draws, so
        // the number of draws varies.
        if (i > 0 && random.next() % 12 == 0) text += kPunctuation[random.next() % std::size(kPunctuation)];
        else text += pool[random.next() % pool.size()];
    }
    return text;
}

nlohmann::json question(Random& random, int number, int numberInGroup) {
    const char* keys[] = {"A", "B", "C", "D"};
    nlohmann::json options = nlohmann::json::array();
    for (const char* key : keys) options.push_back({{"k", key}, {"v", chineseText(random, random.between(12, 40))}});

    nlohmann::json points = nlohmann::json::array();
    for (int i = 0; i < 2; ++i)
        points.push_back(
            {{"id", random.between(1000, 9999)}, {"n", chineseText(random, 8)}, {"kp", random.between(1, 5)}});

    return {
        {"qid", 100000 + number},
        {"no", number},
        {"no_g", numberInGroup},
        {"type", random.between(1, 3)},
        {"content", chineseText(random, random.between(120, 260))},
        {"img", number % 10 == 0 ? "http://img.example.com/q/" + std::to_string(number) + ".png" : ""},
        {"opt", options},
        {"correct", keys[random.next() % 4]},
        {"analyze", chineseText(random, random.between(950, 1300))},
        {"points", points},
        {"answer", ""},
        {"is_collect", random.next() % 5 == 0},
        {"notes",
         {{"id", random.between(1, 99999)},
          {"icon", "http://img.example.com/u/" + std::to_string(random.between(1, 500)) + ".png"},
          {"author_name", chineseText(random, 3)},
          {"time_text", "2015-06-0" + std::to_string(random.between(1, 9)) + " 12:30"},
          {"content", chineseText(random, random.between(20, 120))}}},
    };
}

}  // namespace

std::string SuiteReplyGenerator::json(int groups, int questionsPerGroup) {
    Random random(20150601);
    nlohmann::json groupList = nlohmann::json::array();
    // number runs across groups, giving qid 100001 upward, while no_g restarts at 1 in each group.
    int number = 0;
    for (int g = 0; g < groups; ++g) {
        nlohmann::json questions = nlohmann::json::array();
        for (int q = 0; q < questionsPerGroup; ++q) questions.push_back(question(random, ++number, q + 1));
        nlohmann::json info = {{"info_status", 0}, {"info", ""}, {"questions", questions}};
        groupList.push_back({{"title", chineseText(random, 10)}, {"infos", nlohmann::json::array({info})}});
    }
    nlohmann::json reply = {
        {"status", true},
        {"data",
         {{"suitdata",
           {{"id", 88123},
            {"title", chineseText(random, 16)},
            {"test_time_limit", 120},
            {"last_group", 0},
            {"last_infos", 0},
            {"last_question", 0},
            {"groups", groupList}}}}},
    };
    return reply.dump(-1, ' ', false);
}

namespace {

constexpr const char* kHost = "http://127.0.0.1:8080";

nlohmann::ordered_json noPicture() { return {{"url", ""}, {"width", 0}, {"height", 0}}; }

nlohmann::ordered_json author(Random& random) {
    // One draw picks one of the two fixed author blocks for all four fields together.
    const bool li = random.next() % 2 == 0;
    return {{"icon", std::string(kHost) + "/img/icon/unicon.png"},
            {"n", li ? "李老师 · 中级会计师" : "王老师 · 注册税务师"},
            {"intro", li ? "十年会计实务教学经验" : "主讲经济法基础"},
            {"url", std::string(kHost) + (li ? "/web/teacher_li" : "/web/teacher_wang")}};
}

nlohmann::ordered_json shortQuestion(Random& random, int number, int numberInGroup) {
    const int type = random.between(1, 3);
    nlohmann::ordered_json options = nlohmann::ordered_json::array();
    nlohmann::ordered_json correct = nlohmann::ordered_json::array();
    // Type 3 gets the two options keyed t and f with one of them correct; types 1 and 2 get four
    // options.
    if (type == 3) {
        options.push_back({{"k", "t"}, {"c", "正确"}});
        options.push_back({{"k", "f"}, {"c", "错误"}});
        correct.push_back(random.next() % 2 == 0 ? "t" : "f");
    } else {
        for (const char* key : {"A", "B", "C", "D"}) {
            options.push_back({{"k", key}, {"c", chineseText(random, random.between(2, 11))}});
            // The first key, A, always enters correct because the list is still empty. For type 2
            // each later key joins on an even draw, and that draw is taken only for type 2, so a
            // type 1 answer is always A.
            if (correct.empty() || (type == 2 && random.next() % 2 == 0)) correct.push_back(key);
        }
    }

    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (int i = random.between(1, 2); i > 0; --i)
        points.push_back({{"id", random.between(1001, 2010)}, {"n", chineseText(random, random.between(4, 8))}});

    nlohmann::ordered_json other = nlohmann::ordered_json::array();
    for (int i = random.between(0, 2); i > 0; --i)
        other.push_back({{"id", random.between(901, 9999)},
                         {"author_name", chineseText(random, 3)},
                         {"time_text", "2024-0" + std::to_string(random.between(1, 9)) + "-1" +
                                           std::to_string(random.between(0, 9)) + " 09:30"},
                         {"content", chineseText(random, random.between(6, 20))},
                         {"icon", std::string(kHost) + "/img/icon/unicon.png"}});
    const nlohmann::ordered_json me =
        nlohmann::ordered_json::array({{{"time_text", ""}, {"content", "还没有笔记，点击“添加笔记”记下思路"}}});

    // is_collect is the integer 1 or 0 here, where json() writes a boolean.
    return {
        {"qid", 10000 + number},
        {"no", number},
        {"no_g", numberInGroup},
        {"type", type},
        {"content", chineseText(random, random.between(8, 22)) + "（ ）。"},
        {"img", noPicture()},
        {"opt", options},
        {"correct", correct},
        {"analyze", {{"content", chineseText(random, random.between(12, 36))}, {"by", author(random)}}},
        {"points", points},
        {"answer", ""},
        {"is_collect", random.next() % 5 == 0 ? 1 : 0},
        {"notes", {{"me", me}, {"other", other}}},
    };
}

}  // namespace

std::string suiteShapedReplyJson() {
    constexpr int kGroups = 50;
    // 50 groups of 98 give 4900 questions, numbered 1 to 4900 across groups (qid 10001 to 14900).
    constexpr int kQuestionsPerGroup = 98;
    Random random(20240301);
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    int number = 0;
    for (int g = 0; g < kGroups; ++g) {
        nlohmann::ordered_json infos = nlohmann::ordered_json::array();
        for (int q = 0; q < kQuestionsPerGroup;) {
            // Every tenth info is a shared material with a few questions under it.
            const bool material = infos.size() % 10 == 9;
            // The draw is taken only for a material. min() keeps a material from overrunning the
            // group: at q = 97 only one question remains, so count is 1 whatever the draw.
            const int count = material ? std::min(random.between(2, 4), kQuestionsPerGroup - q) : 1;
            nlohmann::ordered_json questions = nlohmann::ordered_json::array();
            // Incrementing q here also advances the outer loop, which has no step of its own.
            for (int i = 0; i < count; ++i, ++q) questions.push_back(shortQuestion(random, ++number, q + 1));
            // A plain info is the empty string rather than an object, and info_status below
            // carries the material flag as a boolean.
            nlohmann::ordered_json info =
                material ? nlohmann::ordered_json{{"title", "资料：" + chineseText(random, 8)},
                                                  {"content", chineseText(random, random.between(60, 120))},
                                                  {"img", noPicture()}}
                         : nlohmann::ordered_json("");
            infos.push_back({{"info_status", material}, {"info", info}, {"questions", questions}});
        }
        groups.push_back({{"title", chineseText(random, random.between(4, 10))},
                          {"desc", chineseText(random, random.between(10, 30))},
                          {"infos", infos}});
    }
    const nlohmann::ordered_json reply = {
        {"status", true},
        {"data",
         {{"suitdata",
           {{"id", 88124},
            {"title", chineseText(random, 12)},
            {"test_time_limit", 0},
            {"last_group", 0},
            {"last_infos", 0},
            {"last_question", 0},
            {"groups", groups}}}}},
    };
    return reply.dump(-1, ' ', false);
}
