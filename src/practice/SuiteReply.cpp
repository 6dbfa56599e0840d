#include "practice/SuiteReply.h"

namespace {

bool isListOrAbsent(const Value& value) { return value.isMissing() || value.isArray(); }

}  // namespace

SuiteReply::SuiteReply(const Value& data) : data_(data) {
    Value suitdata = data["suitdata"];
    if (!suitdata.isDictionary() || suitdata.count() == 0) return;
    suitdata_ = suitdata;
    Value groups = suitdata["groups"];
    if (!groups.isArray() || !isWellFormed(groups)) return;
    groups_ = groups;
    empty_ = questionCount() == 0;
}

SuiteReply SuiteReply::fromReply(const Value& reply) { return SuiteReply(reply["data"]); }

bool SuiteReply::isWellFormed(const Value& groups) {
    for (const Value& group : groups.items()) {
        Value infos = group["infos"];
        if (!group.isDictionary() || !isListOrAbsent(infos)) return false;
        for (const Value& info : infos.items()) {
            Value questions = info["questions"];
            if (!info.isDictionary() || !isListOrAbsent(questions)) return false;
            if (!info["info_status"].boolValue() && questions.count() == 0) return false;
            for (const Value& question : questions.items())
                if (!question.isDictionary()) return false;
        }
    }
    return true;
}

Value SuiteReply::infos(std::size_t groupIndex) const {
    Value infos = group(groupIndex)["infos"];
    return infos.isArray() ? infos : Value::array();
}

Value SuiteReply::questionsOfInfo(const Value& info) {
    Value questions = info["questions"];
    if (info["info_status"].boolValue()) return Value::array(questions.items());
    return questions.count() == 0 ? Value::array() : Value::array({questions[0]});
}

Value SuiteReply::copyOf(const Value& dict) {
    Value copy = Value::dictionary();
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

std::size_t SuiteReply::questionCount() const {
    std::size_t count = 0;
    for (std::size_t g = 0; g < groupCount(); ++g) count += questionsOfGroup(g).count();
    return count;
}

Value SuiteReply::lastQuestionNo() const {
    if (groupCount() == 0) return Value();
    Value questions = questionsOfGroup(groupCount() - 1);
    return questions.count() == 0 ? Value() : questions[questions.count() - 1]["no"];
}

std::optional<SuiteReply::Position> SuiteReply::resumePosition() const {
    if (empty_) return std::nullopt;
    long long group = suitdata_["last_group"].intValue();
    long long info = suitdata_["last_infos"].intValue();
    long long question = suitdata_["last_question"].intValue();
    if (group < 0 || info < 0 || question < 0) return std::nullopt;
    Position position{static_cast<std::size_t>(group), static_cast<std::size_t>(info),
                      static_cast<std::size_t>(question)};
    if (questionAt(position).isMissing()) return std::nullopt;
    return position;
}

Value SuiteReply::questionAt(const Position& position) const {
    return questions(position.group, position.info)[position.question];
}
