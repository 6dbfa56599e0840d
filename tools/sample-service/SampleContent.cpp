#include "SampleContent.h"

#include <optional>
#include <string>
#include <vector>

#include "SampleDatabase.h"

namespace {

// Tables of sample data, laid out by hand: one row a line.
// clang-format off
struct City { const char* k; const char* n; const char* py; const char* sz; bool hot; };
const City kCities[] = {
    {"110100", "北京", "beijing", "bj", true},
    {"310100", "上海", "shanghai", "sh", true},
    {"440100", "广州", "guangzhou", "gz", true},
    {"440300", "深圳", "shenzhen", "sz", true},
    {"510100", "成都", "chengdu", "cd", false},
    {"330100", "杭州", "hangzhou", "hz", false},
    {"420100", "武汉", "wuhan", "wh", false},
    {"320100", "南京", "nanjing", "nj", false},
    {"500100", "重庆", "chongqing", "cq", true},
    {"120100", "天津", "tianjin", "tj", true},
    {"610100", "西安", "xian", "xa", true},
    {"320500", "苏州", "suzhou", "sz", false},
    {"430100", "长沙", "changsha", "cs", false},
    {"350200", "厦门", "xiamen", "xm", false},
    {"410100", "郑州", "zhengzhou", "zz", false},
    {"370200", "青岛", "qingdao", "qd", false},
};

struct Named { const char* name; const char* value; };

// The theme, in the order of the 35 slots. Wherever the app draws text on a colour of the theme, or a
// colour of the theme as text, the pair reads at a contrast of at least 4.5:1 as drawn, translucent texts
// and bars composed over what they lie on (SampleThemeTest holds the pairs): the accents bgcolor_1 and
// bgcolor_2 and the strip bgcolor_8 are dark enough to carry white text at 0.7 and to stay so as a bar at
// 0.9, and bgcolor_1 is as dark as a colour goes, for the account forms draw typed text in it at half
// opacity; the accents are text on white, fontcolor_5 on the tab bar's f8f8f8; the text colours read on
// white and on the page greys; the state colours carry white counts and captions at 0.8; the analysis bar
// is bgcolor_6 for a right answer and bgcolor_5 for a wrong one, both tints that show, under its counter
// in bgcolor_2; color_3, the ground of a card with nothing to consolidate, is dark enough to carry its
// title in color_4 and its figures in white at 0.7.
const Named kColours[] = {
    {"bgcolor_1", "4a1e08"}, {"bgcolor_2", "0b4a40"}, {"bgcolor_3", "ffffff"}, {"bgcolor_4", "eeeeee"},
    {"bgcolor_5", "fbe0dd"}, {"bgcolor_6", "dcefe6"}, {"bgcolor_7", "3b3b3b"}, {"bgcolor_8", "06302a"},
    {"color_1", "f68e42"}, {"color_2", "4a90e2"}, {"color_3", "2a5e13"}, {"color_4", "dddddd"},
    {"color_5", "f5a623"}, {"color_6", "9b9b9b"}, {"color_7", "45c8b0"}, {"color_8", "a05cc9"},
    {"color_101", "9e1b1b"}, {"color_102", "7a4600"}, {"color_103", "1f5f23"},
    {"color_101_1", "fbe3e0"}, {"color_102_1", "fdf0d9"}, {"color_103_1", "e3f3e3"},
    {"fontcolor_1", "ffffff"}, {"fontcolor_2", "ffffff"}, {"fontcolor_3", "333333"}, {"fontcolor_4", "555555"},
    {"fontcolor_5", "7a3412"}, {"fontcolor_6", "cccccc"}, {"fontcolor_7", "666666"}, {"fontcolor_8", "c62828"},
    {"fontcolor_9", "2e7d32"}, {"fontcolor_10", "000000"}, {"fontcolor_11", "bbbbbb"}, {"fontcolor_12", "444444"},
    {"fontcolor_13", "9a5800"},
};

// Icons by name, with the colour of the square served where the service has no drawing of one.
const Named kIcons[] = {
    {"arrow_green", "6cbf3c"}, {"arrow_whrite", "ffffff"}, {"shoucang_0", "cccccc"}, {"shoucang_1", "f5a623"},
    {"jiucuo", "e94e3c"}, {"kaopin", "f68e42"}, {"kaopin_grey", "bbbbbb"}, {"test_pause", "4a90e2"},
    {"lianxi", "f68e42"}, {"lianxi_w", "ffffff"}, {"ctgg_w", "ffffff"}, {"jia", "6cbf3c"}, {"jian", "e94e3c"},
    {"yuan", "9b9b9b"}, {"home_slidebar", "ffffff"}, {"home_share", "ffffff"}, {"return_up", "9b9b9b"},
    {"right_btn", "cccccc"}, {"subject_1", "f68e42"}, {"subject_1_white", "ffffff"}, {"gongjuxiang", "4a90e2"},
    {"unicon", "a05cc9"},
};

const Named kImages[] = {
    {"wuxinhao", "dcdcdc"}, {"logo_main", "f68e42"}, {"logo_partner", "4a90e2"}, {"share", "f68e42"},
    {"qrcode", "333333"},
};

const Named kPages[] = {
    {"spring-1", "fde8d9"}, {"spring-2", "e3f3e3"}, {"spring-close", "f68e42"},
};

// Hints and tips of the input fields and the rating prompt.
const Named kTexts[] = {
    {"dl_sjh", "请输入手机号"}, {"dl_mm", "请输入密码"},
    {"wjmm_sjh", "请输入注册时使用的手机号"}, {"wjmm_yzm", "请输入短信验证码"},
    {"wjmm_xmm", "请输入新密码（6-16位）"}, {"wjmm_cfxmm", "请再次输入新密码"},
    {"zc_nc", "给自己起个昵称吧"}, {"zc_xmm", "请设置密码（6-16位）"}, {"zc_cfxmm", "请再次输入密码"},
    {"zc_csts", "请选择你参加考试的城市"}, {"zc_sjh", "请输入手机号"},
    {"zc_sjts", "手机号只用于登录和找回密码"}, {"zc_yzm", "请输入短信验证码"},
    {"yz_sjh", "请输入手机号"}, {"yz_yzm", "请输入验证码"},
    {"yk_wszl", "完善资料后，你的练习记录会一直保存"},
    {"adv_explain", "开通后在有效期内可反复练习。想练别的科目？<a href=\"subject\">切换科目</a>"},
    {"pfk_bt", "觉得好用就给我们评个分吧"}, {"pfk_mshp", "马上去评分"}, {"pfk_qtyj", "我有意见要说"},
    {"pfk_yhzs", "以后再说"},
};

const Named kCorrectionTypes[] = {
    {"1", "题干有误"}, {"2", "答案有误"}, {"3", "解析有误"}, {"4", "选项有误"}, {"5", "其他问题"},
};

struct Page { const char* key; const char* title; const char* body; };
const Page kWebPages[] = {
    {"match", "", ""},  // the device-binding page: the app loads it unseen
    {"feedback", "意见反馈", "请告诉我们你遇到的问题或建议。"},
    {"share", "一起来刷题", "下载题库，随时随地练习。"},
    {"spring", "春季备考计划", "每天练习三十道题，坚持到考试。"},
};

struct Exam { const char* k; const char* n; bool open; };
const Exam kExams[] = {{"1", "初级会计职称", true}, {"2", "中级会计职称", true}, {"3", "注册会计师", false}};

struct Subject { const char* k; const char* exam; const char* n; };
const Subject kSubjects[] = {
    {"101", "1", "初级会计实务"}, {"102", "1", "经济法基础"},
    {"201", "2", "中级会计实务"}, {"202", "2", "财务管理"}, {"203", "2", "经济法"},
    {"301", "3", "会计"}, {"302", "3", "审计"},
};

// id, subject, parent (0: none), name, exam frequency, suggested count.
struct Point { int id; const char* subject; int parent; const char* n; int kp; int es; };
const Point kPoints[] = {
    {1001, "101", 0, "会计概述", 3, 20},
    {1002, "101", 1001, "会计基本假设", 2, 10},
    {1003, "101", 1001, "会计信息质量要求", 3, 10},
    {1004, "101", 0, "资产", 5, 40},
    {1005, "101", 1004, "货币资金", 4, 15},
    {1006, "101", 1004, "应收及预付款项", 4, 15},
    {1007, "101", 1004, "存货", 5, 20},
    {1008, "101", 0, "负债", 4, 30},
    {1009, "101", 1008, "短期借款", 2, 10},
    {1010, "101", 1008, "应付职工薪酬", 4, 15},
    {2001, "102", 0, "总论", 3, 20},
    {2002, "102", 2001, "法律关系", 2, 10},
    {2003, "102", 2001, "法律责任", 2, 10},
    {2004, "102", 0, "劳动合同与社会保险法律制度", 5, 40},
    {2005, "102", 2004, "劳动合同的订立", 4, 15},
    {2006, "102", 2004, "社会保险", 3, 15},
    {2007, "102", 0, "增值税法律制度", 5, 40},
    {2008, "102", 2007, "征税范围", 4, 15},
    {2009, "102", 2007, "应纳税额的计算", 5, 20},
    {3001, "201", 0, "存货", 4, 30},
    {3002, "201", 3001, "存货的初始计量", 3, 15},
    {3003, "201", 3001, "存货的期末计量", 4, 15},
    {3004, "201", 0, "长期股权投资", 5, 40},
    {3005, "201", 3004, "长期股权投资的初始计量", 4, 20},
    {3006, "201", 3004, "长期股权投资的后续计量", 5, 20},
    {3007, "201", 0, "收入", 5, 40},
    {3008, "201", 3007, "收入的确认", 4, 20},
    {3009, "201", 3007, "收入的计量", 4, 20},
    {4001, "202", 0, "财务管理基础", 3, 20},
    {4002, "202", 4001, "货币时间价值", 4, 10},
    {4003, "202", 4001, "风险与收益", 3, 10},
    {4004, "202", 0, "预算管理", 3, 20},
    {4005, "202", 4004, "预算的编制方法", 3, 10},
    {4101, "203", 0, "公司法律制度", 5, 30},
    {4102, "203", 4101, "有限责任公司", 4, 15},
    {4103, "203", 4101, "股份有限公司", 4, 15},
    {5001, "301", 0, "总论", 2, 10},
    {5002, "301", 5001, "会计基本假设", 2, 5},
    {6001, "302", 0, "审计概述", 3, 10},
    {6002, "302", 6001, "审计要素", 2, 5},
};

// clang-format on

// A campaign that has ended, so launches go straight to the chooser; its pages show the template format.
constexpr const char* kIntroTemplate = R"json({"k":"spring2024","max_times":3,"from_date":"2024/03/01",
"to_date":"2024/03/31","priority":1,"time_interval":86400,"pages":[
{"img":"<rootpath>/img/page/spring-1.png","btn":[]},
{"img":"<rootpath>/img/page/spring-2.png","btn":[
{"position":"C2","x":-60,"y":-110,"width":120,"height":40,"aciton":"home",
"btn_img":"<rootpath>/img/page/spring-close.png","option":""},
{"position":"C2","x":-60,"y":-60,"width":120,"height":40,"aciton":"web",
"btn_img":"<rootpath>/img/page/spring-close.png","option":"<rootpath>/web/spring"}]}]})json";

constexpr const char* kAboutUs = R"json({"logos":[
{"img":"<rootpath>/img/img/logo_main.png","title":"Quillora"},
{"img":"<rootpath>/img/img/logo_partner.png","title":"合作机构"}],
"content":"Quillora 陪你备考。\\n题目由我们的编辑团队整理，仅供练习使用。"})json";

constexpr const char* kShareType = R"json({"app":{"share_title":"一起来刷题吧",
"share_link":"<rootpath>/web/share","share_img":"<rootpath>/img/img/share.png",
"share_content":"我在用 Quillora 备考，题目全、解析细，推荐给你。",
"qrcode_title":"扫一扫，下载 Quillora","qrcode_img":"<rootpath>/img/img/qrcode.png",
"qrcode_content":"用手机扫描二维码即可下载"}})json";

constexpr const char* kUpdateTip = R"json({"is_show":0,"tip_title":"发现新版本",
"tip_content":"新版本修正了一些问题，建议更新。"})json";

std::string pos(std::size_t i) { return std::to_string(i); }

}  // namespace

bool SampleContent::isSeeded(SampleDatabase& db) {
    return db.queryValue("SELECT value FROM meta WHERE key = 'content_version'").has_value();
}

bool SampleContent::refreshTheme(SampleDatabase& db) {
    bool changed = false;
    db.begin();
    try {
        std::size_t i = 0;
        for (const Named& c : kColours) {
            const std::string position = pos(i++);
            if (db.queryValue("SELECT hex FROM colours WHERE name = ?", {c.name}) == c.value) continue;
            db.run("INSERT INTO colours VALUES (?, ?, ?) ON CONFLICT(name) DO UPDATE SET hex = excluded.hex",
                   {c.name, c.value, position});
            changed = true;
        }
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    return changed;
}

void SampleContent::seed(SampleDatabase& db, const std::string& version) {
    db.begin();
    try {
        std::size_t i = 0;
        for (const City& c : kCities)
            db.run("INSERT INTO cities VALUES (?, ?, ?, ?, ?, ?)", {c.k, c.n, c.py, c.sz, c.hot ? "1" : "0", pos(i++)});
        i = 0;
        for (const Named& c : kColours) db.run("INSERT INTO colours VALUES (?, ?, ?)", {c.name, c.value, pos(i++)});
        for (const Named& p : kIcons) db.run("INSERT INTO pictures VALUES (?, 'icon', ?)", {p.name, p.value});
        for (const Named& p : kImages) db.run("INSERT INTO pictures VALUES (?, 'img', ?)", {p.name, p.value});
        for (const Named& p : kPages) db.run("INSERT INTO pictures VALUES (?, 'page', ?)", {p.name, p.value});
        i = 0;
        for (const Named& t : kTexts) db.run("INSERT INTO texts VALUES (?, ?, ?)", {t.name, t.value, pos(i++)});
        for (const Named& t : kCorrectionTypes) db.run("INSERT INTO correction_types VALUES (?, ?)", {t.name, t.value});
        for (const Page& p : kWebPages) db.run("INSERT INTO web_pages VALUES (?, ?, ?)", {p.key, p.title, p.body});
        i = 0;
        for (const Exam& e : kExams)
            db.run("INSERT INTO exams VALUES (?, ?, ?, ?)", {e.k, e.n, e.open ? "1" : "0", pos(i++)});
        i = 0;
        for (const Subject& s : kSubjects)
            db.run("INSERT INTO subjects VALUES (?, ?, ?, ?)", {s.k, s.exam, s.n, pos(i++)});
        i = 0;
        for (const Point& p : kPoints) {
            std::optional<std::string> parent;
            if (p.parent) parent = std::to_string(p.parent);
            db.run(
                "INSERT INTO points VALUES (?, ?, ?, ?, ?, ?, ?)",
                {std::to_string(p.id), p.subject, parent, p.n, std::to_string(p.kp), std::to_string(p.es), pos(i++)});
        }
        db.run("INSERT INTO intro_templates VALUES ('spring2024', ?, 0)", {kIntroTemplate});
        db.run("INSERT INTO documents VALUES ('about_us', ?)", {kAboutUs});
        db.run("INSERT INTO documents VALUES ('share_type', ?)", {kShareType});
        db.run("INSERT INTO documents VALUES ('update_tip', ?)", {kUpdateTip});
        db.run("INSERT INTO meta VALUES ('content_version', ?)", {version});
        db.run("INSERT INTO meta VALUES ('intro_version', ?)", {version});
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}
