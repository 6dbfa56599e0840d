#pragma once
// A small suite for the practice session and the resume rebuild.
//   group 0: plain q1 (single, B) | material: q2 (single, A), q3 (multiple, A+C) | material: q4 (true/false, t),
//            q5 (type 4, f) | plain q6 (multiple, B+D)
//   group 1: plain q7 (single, A) | material: q8 (multiple, A+B), q9 (true/false, f)
// Options are rows 1 to n of a question's table, don't know row n + 1.
#include <string>

#include "platform/foundation/Value.h"
#include "practice/SuiteReply.h"
#include "platform/UsingPlatform.h"

namespace practice_fixture {

inline const char* const kSuite = R"({"suitdata": {"id": 501, "title": "会计概述 专项练习",
  "last_group": 0, "last_infos": 0, "last_question": 0, "groups": [
  {"title": "第一组", "desc": "", "infos": [
    {"info_status": false, "questions": [
      {"qid": 11, "no": 1, "no_g": 1, "type": 1, "correct": ["B"], "is_collect": 1, "notes": {"me": []},
       "opt": [{"k": "A", "c": "会计主体"}, {"k": "B", "c": "持续经营"}, {"k": "C", "c": "会计分期"}, {"k": "D", "c": "货币计量"}]}]},
    {"info_status": true, "info": {"title": "资料", "content": "甲公司2024年3月购入原材料一批。"}, "questions": [
      {"qid": 12, "no": 2, "no_g": 2, "type": 1, "correct": ["A"], "notes": {"me": []},
       "opt": [{"k": "A", "c": "借：原材料"}, {"k": "B", "c": "借：库存商品"}]},
      {"qid": 13, "no": 3, "no_g": 3, "type": 2, "correct": ["A", "C"], "notes": {"me": []},
       "opt": [{"k": "A", "c": "买价"}, {"k": "B", "c": "增值税进项税额"}, {"k": "C", "c": "运输费"}, {"k": "D", "c": "仓储费"}]}]},
    {"info_status": true, "info": {"title": "资料二", "content": "乙公司为小规模纳税人。"}, "questions": [
      {"qid": 14, "no": 4, "no_g": 4, "type": 3, "correct": ["t"], "notes": {"me": []},
       "opt": [{"k": "t", "c": "正确"}, {"k": "f", "c": "错误"}]},
      {"qid": 15, "no": 5, "no_g": 5, "type": 4, "correct": ["f"], "notes": {"me": []},
       "opt": [{"k": "t", "c": "正确"}, {"k": "f", "c": "错误"}]}]},
    {"info_status": false, "questions": [
      {"qid": 16, "no": 6, "no_g": 6, "type": 2, "correct": ["B", "D"], "notes": {"me": []},
       "opt": [{"k": "A", "c": "甲"}, {"k": "B", "c": "乙"}, {"k": "C", "c": "丙"}, {"k": "D", "c": "丁"}]}]}]},
  {"title": "第二组", "desc": "", "infos": [
    {"info_status": false, "questions": [
      {"qid": 17, "no": 7, "no_g": 1, "type": 1, "correct": ["A"], "notes": {"me": []},
       "opt": [{"k": "A", "c": "甲"}, {"k": "B", "c": "乙"}]}]},
    {"info_status": true, "info": {"title": "资料三"}, "questions": [
      {"qid": 18, "no": 8, "no_g": 2, "type": 2, "correct": ["A", "B"], "notes": {"me": []},
       "opt": [{"k": "A", "c": "甲"}, {"k": "B", "c": "乙"}, {"k": "C", "c": "丙"}]},
      {"qid": 19, "no": 9, "no_g": 3, "type": 3, "correct": ["f"], "notes": {"me": []},
       "opt": [{"k": "t", "c": "正确"}, {"k": "f", "c": "错误"}]}]}]}]}})";

inline Value suiteData() { return Value::fromJson(kSuite); }

// The question dictionary with `no` in the suite data.
inline Value questionNo(const Value& data, long long no) {
    for (const Value groups = data["suitdata"]["groups"]; const Value& group : groups.items())
        for (const Value infos = group["infos"]; const Value& info : infos.items())
            for (const Value questions = info["questions"]; const Value& question : questions.items())
                if (question["no"].intValue() == no) return question;
    return Value();
}

}  // namespace practice_fixture
