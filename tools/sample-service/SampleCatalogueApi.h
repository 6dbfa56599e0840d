#pragma once
// The catalogue functions of the sample service, for the account the request's device is signed in to:
// get_adv_project_info {pid} (a question-suite project's papers, figures and wrong-question pools) and
// get_exercise_structure {} (the practice catalogue's assessment and wrong-question tree).
#include <optional>
#include <string>
#include <vector>

#include "SampleApi.h"

class SampleStore;

class SampleCatalogueApi {
public:
    explicit SampleCatalogueApi(SampleStore& store) : store_(store) {}

    static const std::vector<std::string>& functions();
    // The reply of one of functions(); nothing for any other function.
    std::optional<Value> call(const std::string& function, const SampleApi::Fields& fields);

private:
    SampleStore& store_;
};
