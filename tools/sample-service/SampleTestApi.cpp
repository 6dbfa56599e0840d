/*
 * Turns the fields of the four timed-test calls into reply envelopes. Each handler first checks
 * the client code and its other fields, refusing early with a message, then calls the test store
 * reached through store_ and wraps the result with success. When the fields name no account, an
 * empty account is passed on. Handing in a suite also builds the report's conclusion from the
 * store's marking: an HTML summary, links to the weak points and practice suggestions.
 */
#include "SampleTestApi.h"

#include <string>

#include "SampleConclusion.h"
#include "SampleForAccount.h"
#include "SamplePracticeStore.h"
#include "SampleReply.h"
#include "SampleStore.h"
#include "SampleTestStore.h"

namespace {

using SampleReply::refusal;
using SampleReply::success;
using SampleReply::text;

// Only the first kSuggestedPoints weak points get a "practise again" suggestion; every weak point
// still gets a link in the text.
constexpr std::size_t kSuggestedPoints = 2;
// Caps question_no at six digits, so the all-digit text converts to an integer that cannot
// overflow.
constexpr std::size_t kLongestNumber = 6;

// Whole minutes as the app sends them; anything else counts as none.
long long minutes(const std::string& usedTime) { return std::max(0LL, Value(usedTime).intValue()); }

// The HTML summary gives the question count, the right answers and the score out of the total; the
// weak points follow as links under rootPath.
Value conclusion(const SampleTestStore::Marking& marking, const std::string& rootPath) {
    std::string content = "<p>本次考试共" + std::to_string(marking.questions) + "题，答对" +
                          std::to_string(marking.right) + "题，得分" + std::to_string(marking.scoret) + "分（满分" +
                          std::to_string(marking.scoreTotal) + "分）。</p>";
    Value suggests = Value::array();
    if (marking.weakPoints.empty()) {
        content += "<p>全部答对，继续保持！</p>";
    } else {
        content += "<p>建议重点复习：";
        for (std::size_t i = 0; i < marking.weakPoints.size(); ++i) {
            const auto& [id, name] = marking.weakPoints[i];
            if (i > 0) content += "、";
            content.append("<a href='").append(rootPath).append("/point/").append(std::to_string(id));
            content.append("'>").append(name).append("</a>");
            // The continue comes after the link is appended, so with three weak points all three
            // are linked but only indices 0 and 1 get suggestions.
            if (i >= kSuggestedPoints) continue;
            // Each suggestion asks the app for a new chapter-practice set on that one point id.
            const Value option =
                Value::dictionary({{"method", "new"}, {"type", "zxlx"}, {"option", Value::array({id})}});
            suggests.append(Value::dictionary(
                {{"title", "再练一组「" + name + "」"}, {"action", Value::dictionary({{"action_option", option}})}}));
        }
        content += "。</p>";
    }
    return Value::dictionary({{"content", content}, {"by", SampleTestStore::author(rootPath)}, {"suggests", suggests}});
}

}  // namespace

Value SampleTestApi::getTestBaseinfo(const SampleApi::Fields& fields) {
    // A request without a resolvable account still gets types; the store then falls back to its
    // default subject.
    const std::string account = SampleForAccount::accountOf(store_, fields).value_or("");
    return success(store_.testStore().baseInfo(store_.rootPath(), account));
}

Value SampleTestApi::createTestSuit(const SampleApi::Fields& fields) {
    const std::string clientcode = text(fields, "clientcode");
    if (clientcode.empty()) return refusal("缺少设备标识");
    const std::string account = SampleForAccount::accountOf(store_, fields).value_or("");
    // An empty optional means the test type named neither a known chapter nor a known paper, or
    // the selection had no questions.
    const auto suite = store_.testStore().createSuit(clientcode, account, text(fields, "test_type"), store_.rootPath());
    return suite ? success(*suite) : refusal("测验不存在");
}

Value SampleTestApi::submitTestAnswer(const SampleApi::Fields& fields) {
    const std::string clientcode = text(fields, "clientcode");
    if (clientcode.empty()) return refusal("缺少设备标识");
    const std::string answer = text(fields, "answer");
    // Blank answers are refused before the store is touched, so a stored answer is never blank.
    if (Value(answer).isBlank()) return refusal("答案不能为空");
    const std::string no = text(fields, "question_no");
    // Requires one to six digits only: "0" passes here and is refused by the store's range check,
    // while "-1" or "12a" are refused here.
    if (no.empty() || no.size() > kLongestNumber || no.find_first_not_of("0123456789") != std::string::npos)
        return refusal("题目不存在");
    // The used time is clamped to whole non-negative minutes before it is stored with the answer.
    switch (store_.testStore().saveAnswer(clientcode, text(fields, "suit_id"), Value(no).intValue(), answer,
                                          minutes(text(fields, "used_time")))) {
    case SampleTestStore::AnswerOutcome::Stored: return success(true);
    case SampleTestStore::AnswerOutcome::NoSuit: return refusal("考试不存在");
    // NoQuestion falls out of the switch to the shared refusal below, which also covers any
    // outcome not listed.
    case SampleTestStore::AnswerOutcome::NoQuestion: break;
    }
    return refusal("题目不存在");
}

Value SampleTestApi::submitTestSuit(const SampleApi::Fields& fields) {
    const std::string clientcode = text(fields, "clientcode");
    if (clientcode.empty()) return refusal("缺少设备标识");
    // suit_answers must be a JSON array of records; the store drops records with a bad number or a
    // blank answer rather than refusing them.
    const Value records = Value::fromJson(text(fields, "suit_answers"));
    if (!records.isArray()) return refusal("答案格式不正确");
    const long long usedTime = minutes(text(fields, "used_time"));
    const std::string account = SampleForAccount::accountOf(store_, fields).value_or("");
    // An empty result means no suite with this id belongs to this client code.
    const auto marking = store_.testStore().handIn(clientcode, account, text(fields, "suit_id"), records, usedTime);
    if (!marking) return refusal("考试不存在");
    Value concluded = conclusion(*marking, store_.rootPath());
    // A practice suite left part-way can be taken up again from the test's report too.
    if (const auto unfinished = store_.practice().latestUnfinished(account))
        concluded["suggests"].append(SampleConclusion::resumeSuggestion(*unfinished));
    // used_time echoes the clamped minutes that were stored, not the raw field.
    return success(Value::dictionary({{"score_total", marking->scoreTotal},
                                      {"scoret", marking->scoret},
                                      {"used_time", usedTime},
                                      {"test_time_limit", marking->timeLimit},
                                      {"conclusion", concluded}}));
}
