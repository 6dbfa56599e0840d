#pragma once
// The home screen's API functions of the sample service: get_adv_project (the advertised projects of
// the subject of the account the client is signed in to), get_home_suggest (the home banners) and
// get_subjects_progress (the side menu's progress per subject). None takes parameters beyond the envelope;
// all answer with status true.

#include "SampleApi.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleStore;

class SampleHomeApi {
public:
    explicit SampleHomeApi(SampleStore& store) : store_(store) {}

    Value getAdvProject(const SampleApi::Fields& fields);
    Value getHomeSuggest(const SampleApi::Fields& fields);
    Value getSubjectsProgress(const SampleApi::Fields& fields);

private:
    SampleStore& store_;
};
