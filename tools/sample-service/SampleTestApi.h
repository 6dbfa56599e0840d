#pragma once
// The timed-test functions of the sample service, each giving the reply envelope:
//   get_test_baseinfo {}                                   -> {test_type}
//   create_test_suit {test_type, test_option}              -> {suitdata} of a new suite
//   submit_test_answer {suit_id, question_no, answer, used_time} -> true
//   submit_test_suit {suit_id, suit_answers, used_time}    -> the report: {score_total, scoret, used_time,
//                                                             test_time_limit, conclusion}
// Every call names its client (`clientcode`); a suite of another client is refused as unknown.

#include "SampleApi.h"

class SampleStore;

class SampleTestApi {
public:
    explicit SampleTestApi(SampleStore& store) : store_(store) {}

    Value getTestBaseinfo(const SampleApi::Fields& fields);
    Value createTestSuit(const SampleApi::Fields& fields);
    Value submitTestAnswer(const SampleApi::Fields& fields);
    Value submitTestSuit(const SampleApi::Fields& fields);

private:
    SampleStore& store_;
};
