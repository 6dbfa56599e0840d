/*
 * Maps each practice call onto the store's practice part. Every method runs its body through
 * SampleForAccount::answer, which supplies the account. Request fields are read with `field`
 * (optional) or `required`. A missing or empty required field throws SampleRefusal with the
 * parameter-error text. An absent id defaults to "" and is left for the store to judge.
 */
#include "SamplePracticeApi.h"

#include <optional>

#include "SampleForAccount.h"
#include "SampleReply.h"
#include "SampleRefusal.h"
#include "SampleStore.h"

namespace {

using SampleReply::field;
using SampleReply::refusal;

// An empty value is refused the same way as an absent one.
std::string required(const SampleApi::Fields& fields, const std::string& name) {
    const std::optional<std::string> value = field(fields, name);
    if (!value || value->empty()) throw SampleRefusal("参数错误");
    return *value;
}

}  // namespace

Value SamplePracticeApi::createExerciseSuit(const Fields& fields) {
    return SampleForAccount::answer(store_, fields, [&](const std::string& account) {
        // Only exercises_type is required. exercises_option, apid and type pass through as
        // optional values for SampleSuiteDraw.
        const SampleSuiteDraw::Request request{required(fields, "exercises_type"), field(fields, "exercises_option"),
                                               field(fields, "apid"), field(fields, "type")};
        return store_.practice().createSuite(account, request, store_.rootPath());
    });
}

Value SamplePracticeApi::getExerciseSuit(const Fields& fields) {
    return SampleForAccount::answer(store_, fields, [&](const std::string& account) {
        // An absent suit_id becomes "", which the store refuses as an unknown suite.
        return store_.practice().suite(account, field(fields, "suit_id").value_or(""), store_.rootPath());
    });
}

Value SamplePracticeApi::submitExerciseAnswer(const Fields& fields) {
    return SampleForAccount::answer(store_, fields, [&](const std::string& account) {
        store_.practice().saveAnswer(account, field(fields, "suit_id").value_or(""), required(fields, "question_no"),
                                     required(fields, "answer"));
        return Value(true);
    });
}

Value SamplePracticeApi::submitExerciseSuit(const Fields& fields) {
    return SampleForAccount::answer(store_, fields, [&](const std::string& account) {
        return store_.practice().handIn(account, field(fields, "suit_id").value_or(""),
                                        required(fields, "suit_answers"), store_.rootPath());
    });
}

Value SamplePracticeApi::editUserCollect(const Fields& fields) {
    return SampleForAccount::answer(store_, fields, [&](const std::string& account) {
        const std::string type = required(fields, "type");
        // Only "1" (add the favourite) and "0" (remove it) are accepted. Anything else is refused
        // before the store is touched.
        if (type != "1" && type != "0") throw SampleRefusal("参数错误");
        store_.practice().setCollect(account, field(fields, "qid").value_or(""), type == "1");
        return Value(true);
    });
}

Value SamplePracticeApi::getPointInfo(const Fields& fields) {
    return SampleForAccount::answer(store_, fields, [&](const std::string& account) {
        return store_.practice().pointInfo(account, field(fields, "point_id").value_or(""));
    });
}

Value SamplePracticeApi::getSituation(const Fields& fields) {
    return SampleForAccount::answer(store_, fields,
                                    [&](const std::string& account) { return store_.practice().situation(account); });
}
