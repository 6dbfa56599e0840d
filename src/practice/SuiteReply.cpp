/*
 * Reads a suite reply once, at construction. suitdata and groups are kept only when one walk finds
 * the whole tree shaped like a suite, and that same walk counts the questions shown. Every later
 * accessor indexes into the kept values, and an index past the end reads as missing rather than
 * failing.
 */
#include "practice/SuiteReply.h"

#include <algorithm>

namespace {

bool isListOrAbsent(const Value& value) { return value.isMissing() || value.isArray(); }

}  // namespace

SuiteReply::SuiteReply(const Value& data) : data_(data) {
    Value suitdata = data["suitdata"];
    // An absent or empty suitdata leaves every member at its default, so questionCount_ stays 0
    // and isEmpty() is true.
    if (!suitdata.isDictionary() || suitdata.count() == 0) return;
    suitdata_ = suitdata;
    Value groups = suitdata["groups"];
    if (!groups.isArray()) return;
    const std::optional<std::size_t> shown = wellFormedQuestionCount(groups);
    // A malformed tree keeps suitdata_ but not groups_, so groupCount() is 0 and the reply reads
    // as empty.
    if (!shown) return;
    groups_ = groups;
    questionCount_ = *shown;
}

SuiteReply SuiteReply::fromReply(const Value& reply) { return SuiteReply(reply["data"]); }

std::optional<std::size_t> SuiteReply::wellFormedQuestionCount(const Value& groups) {
    // One walk over the suite: a long one is read once at its opening.
    std::size_t count = 0;
    for (const Value& group : groups.items()) {
        Value infos = group["infos"];
        if (!group.isDictionary() || !isListOrAbsent(infos)) return std::nullopt;
        for (const Value& info : infos.items()) {
            Value questions = info["questions"];
            if (!info.isDictionary() || !isListOrAbsent(questions)) return std::nullopt;
            const bool material = info["info_status"].boolValue();
            // A plain info (info_status false) shows its first question, so it must carry at least
            // one. A material info may have none. For example, a plain info sent with questions []
            // rejects the whole suite.
            if (!material && questions.count() == 0) return std::nullopt;
            for (const Value& question : questions.items())
                if (!question.isDictionary()) return std::nullopt;
            count += shownQuestionCount(info);
        }
    }
    return count;
}

Value SuiteReply::infos(std::size_t groupIndex) const {
    Value infos = group(groupIndex)["infos"];
    return infos.isArray() ? infos : Value::array();
}

Value SuiteReply::questionsOfInfo(const Value& info) {
    Value questions = info["questions"];
    // With a shared material, every sent question is shown in a new list; a plain info shows only
    // questions[0]. For example, a plain info sent with 3 questions shows 1, matching
    // shownQuestionCount's min(3, 1).
    if (info["info_status"].boolValue()) return Value::array(questions.items());
    return questions.count() == 0 ? Value::array() : Value::array({questions[0]});
}

std::size_t SuiteReply::shownQuestionCount(const Value& info) {
    const std::size_t sent = info["questions"].count();
    return info["info_status"].boolValue() ? sent : std::min<std::size_t>(sent, 1);
}

Value SuiteReply::copyOf(const Value& dict) {
    Value copy = Value::dictionary();
    // Only the top level is copied. Setting a key on the copy leaves dict unchanged, but nested
    // lists and dictionaries are the same values in both.
    for (const auto& [key, value] : dict.entries()) copy.set(key, value);
    return copy;
}

Value SuiteReply::questions(std::size_t groupIndex, std::size_t infoIndex) const {
    return questionsOfInfo(infos(groupIndex)[infoIndex]);
}

Value SuiteReply::questionsOfGroup(std::size_t groupIndex) const {
    Value result = Value::array();
    Value groupInfos = infos(groupIndex);
    for (const Value& info : groupInfos.items()) {
        Value shown = questionsOfInfo(info);
        for (const Value& question : shown.items()) result.append(question);
    }
    return result;
}

Value SuiteReply::lastQuestionNo() const {
    // The result is missing with no groups, or when the last group shows no question; otherwise it
    // is the `no` of that group's last shown question.
    if (groupCount() == 0) return Value();
    Value questions = questionsOfGroup(groupCount() - 1);
    return questions.count() == 0 ? Value() : questions[questions.count() - 1]["no"];
}

std::optional<SuiteReply::Position> SuiteReply::resumePosition() const {
    if (isEmpty()) return std::nullopt;
    long long group = suitdata_["last_group"].intValue();
    long long info = suitdata_["last_infos"].intValue();
    long long question = suitdata_["last_question"].intValue();
    // Negative values are refused before the cast to size_t, which would turn -1 into a huge
    // index.
    if (group < 0 || info < 0 || question < 0) return std::nullopt;
    Position position{static_cast<std::size_t>(group), static_cast<std::size_t>(info),
                      static_cast<std::size_t>(question)};
    // An index past the suite makes questionAt missing, so a saved position the suite lacks gives
    // nullopt.
    if (questionAt(position).isMissing()) return std::nullopt;
    return position;
}

Value SuiteReply::questionAt(const Position& position) const {
    return questions(position.group, position.info)[position.question];
}
