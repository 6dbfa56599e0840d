#include "SampleCatalogueApi.h"

#include "SampleRefusal.h"
#include "SampleReply.h"
#include "SampleStore.h"

const std::vector<std::string>& SampleCatalogueApi::functions() {
    static const std::vector<std::string> names = {"get_adv_project_info", "get_exercise_structure"};
    return names;
}

std::optional<Value> SampleCatalogueApi::call(const std::string& function, const SampleApi::Fields& fields) {
    if (function != "get_adv_project_info" && function != "get_exercise_structure") return std::nullopt;
    const std::string clientcode = SampleReply::text(fields, "clientcode");
    if (clientcode.empty()) return SampleReply::refusal("缺少设备标识");
    try {
        if (function == "get_adv_project_info")
            return SampleReply::success(store_.catalogue().projectInfo(clientcode, SampleReply::text(fields, "pid")));
        return SampleReply::success(store_.catalogue().exerciseStructure(clientcode));
    } catch (const SampleRefusal& refused) {
        return SampleReply::refusal(refused.what());
    }
}
