/*
 * Dispatches the two catalogue functions to the catalogue store through SampleForAccount::answer,
 * which hands each lambda an account. Any other function name gives nullopt.
 */
#include "SampleCatalogueApi.h"

#include "SampleForAccount.h"
#include "SampleReply.h"
#include "SampleStore.h"

const std::vector<std::string>& SampleCatalogueApi::functions() {
    static const std::vector<std::string> names = {"get_adv_project_info", "get_exercise_structure"};
    return names;
}

std::optional<Value> SampleCatalogueApi::call(const std::string& function, const SampleApi::Fields& fields) {
    if (function == "get_adv_project_info")
        return SampleForAccount::answer(store_, fields, [&](const std::string& account) {
            // pid is passed on as raw text; projectInfo checks it.
            return store_.catalogue().projectInfo(account, SampleReply::text(fields, "pid"));
        });
    if (function == "get_exercise_structure")
        return SampleForAccount::answer(
            store_, fields, [&](const std::string& account) { return store_.catalogue().exerciseStructure(account); });
    return std::nullopt;
}
