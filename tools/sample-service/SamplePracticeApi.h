#pragma once
// The practice functions of the sample service: create_exercise_suit, get_exercise_suit,
// submit_exercise_answer, submit_exercise_suit, edit_user_collect, get_point_info and get_situation,
// each for the account the device `clientcode` is signed in to, replying in the service's envelope.
#include "SampleApi.h"

class SampleStore;

class SamplePracticeApi {
public:
    using Fields = SampleApi::Fields;

    explicit SamplePracticeApi(SampleStore& store) : store_(store) {}

    Value createExerciseSuit(const Fields& fields);
    Value getExerciseSuit(const Fields& fields);
    Value submitExerciseAnswer(const Fields& fields);
    Value submitExerciseSuit(const Fields& fields);
    Value editUserCollect(const Fields& fields);
    Value getPointInfo(const Fields& fields);
    Value getSituation(const Fields& fields);

private:
    SampleStore& store_;
};
