#pragma once
// The question books of the sample service: get_user_wrongs and get_user_collect, for the account the
// device `clientcode` is signed in to, over its subject (SampleBookTree), in the service's envelope.
#include "SampleApi.h"

class SampleStore;

class SampleBookApi {
public:
    using Fields = SampleApi::Fields;

    explicit SampleBookApi(SampleStore& store) : store_(store) {}

    Value getUserWrongs(const Fields& fields);
    Value getUserCollect(const Fields& fields);

private:
    SampleStore& store_;
};
