#pragma once
// A timed test of four groups laid out as twelve pages:
//   0 intro "一、单项选择题"   1 plain q1 (single)   2 plain q2 (single)
//   3 intro "二、多项选择题"   4 plain q3 (multiple) 5 material: q4 (multiple), q5 (single)
//   6 intro "三、判断题"       7 plain q6 (true/false)
//   8 intro "四、不定项选择题" 9 material without questions  10 material: q7, q8, q9 (multiple)
//   11 plain q10 (single)
#include "platform/foundation/Value.h"
#include "practice/SuiteReply.h"
#include "platform/UsingPlatform.h"

inline SuiteReply testSuiteFixture() {
    return SuiteReply(Value::fromJson(R"({"suitdata": {"id": 501, "test_time_limit": 90, "groups": [
      {"title": "一、单项选择题", "desc": "每题只有一个正确答案", "infos": [
        {"info_status": false, "questions": [{"qid": 101, "no": 1, "type": 1, "is_collect": 1}]},
        {"info_status": false, "questions": [{"qid": 102, "no": 2, "type": 1}]}]},
      {"title": "二、多项选择题", "desc": "每题至少两个正确答案", "infos": [
        {"info_status": false, "questions": [{"qid": 103, "no": 3, "type": 2}]},
        {"info_status": true, "info": {"title": "资料一"},
         "questions": [{"qid": 104, "no": 4, "type": 2}, {"qid": 105, "no": 5, "type": 1}]}]},
      {"title": "三、判断题", "desc": "判断对错", "infos": [
        {"info_status": false, "questions": [{"qid": 106, "no": 6, "type": 3}]}]},
      {"title": "四、不定项选择题", "desc": "根据资料作答", "infos": [
        {"info_status": true, "info": {"title": "资料二"}, "questions": []},
        {"info_status": true, "info": {"title": "资料三"},
         "questions": [{"qid": 107, "no": 7, "type": 2}, {"qid": 108, "no": 8, "type": 2},
                       {"qid": 109, "no": 9, "type": 2}]},
        {"info_status": false, "questions": [{"qid": 110, "no": 10, "type": 1}]}]}
    ]}})"));
}
