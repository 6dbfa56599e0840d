#include "SamplePracticeApi.h"

#include <functional>
#include <optional>

#include "SampleReply.h"
#include "SampleRefusal.h"
#include "SampleStore.h"

namespace {

using SampleReply::field;
using SampleReply::refusal;

// Runs a function for the request's client: its data in a success envelope, or its refusal.
Value forClient(const SampleApi::Fields& fields, const std::function<Value(const std::string&)>& answer) {
    const std::optional<std::string> clientcode = field(fields, "clientcode");
    if (!clientcode || clientcode->empty()) return refusal("缺少设备标识");
    try {
        return Value::dictionary({{"status", true}, {"data", answer(*clientcode)}});
    } catch (const SampleRefusal& refused) {
        return refusal(refused.what());
    }
}

std::string required(const SampleApi::Fields& fields, const std::string& name) {
    const std::optional<std::string> value = field(fields, name);
    if (!value || value->empty()) throw SampleRefusal("参数错误");
    return *value;
}

}  // namespace

Value SamplePracticeApi::createExerciseSuit(const Fields& fields) {
    return forClient(fields, [&](const std::string& clientcode) {
        const SampleSuiteDraw::Request request{required(fields, "exercises_type"), field(fields, "exercises_option"),
                                               field(fields, "apid"), field(fields, "type")};
        return store_.practice().createSuite(clientcode, request, store_.rootPath());
    });
}

Value SamplePracticeApi::getExerciseSuit(const Fields& fields) {
    return forClient(fields, [&](const std::string& clientcode) {
        return store_.practice().suite(clientcode, field(fields, "suit_id").value_or(""), store_.rootPath());
    });
}

Value SamplePracticeApi::submitExerciseAnswer(const Fields& fields) {
    return forClient(fields, [&](const std::string& clientcode) {
        store_.practice().saveAnswer(clientcode, field(fields, "suit_id").value_or(""), required(fields, "question_no"),
                                     required(fields, "answer"));
        return Value(true);
    });
}

Value SamplePracticeApi::submitExerciseSuit(const Fields& fields) {
    return forClient(fields, [&](const std::string& clientcode) {
        return store_.practice().handIn(clientcode, field(fields, "suit_id").value_or(""),
                                        required(fields, "suit_answers"), store_.rootPath());
    });
}

Value SamplePracticeApi::editUserCollect(const Fields& fields) {
    return forClient(fields, [&](const std::string& clientcode) {
        const std::string type = required(fields, "type");
        if (type != "1" && type != "0") throw SampleRefusal("参数错误");
        store_.practice().setCollect(clientcode, field(fields, "qid").value_or(""), type == "1");
        return Value(true);
    });
}

Value SamplePracticeApi::getPointInfo(const Fields& fields) {
    return forClient(fields, [&](const std::string& clientcode) {
        return store_.practice().pointInfo(clientcode, field(fields, "point_id").value_or(""));
    });
}

Value SamplePracticeApi::getSituation(const Fields& fields) {
    return forClient(fields, [&](const std::string& clientcode) { return store_.practice().situation(clientcode); });
}
