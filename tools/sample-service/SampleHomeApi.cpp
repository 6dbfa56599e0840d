#include "SampleHomeApi.h"

#include "SampleReply.h"
#include "SampleHomeStore.h"
#include "SampleStore.h"

namespace {

using SampleReply::success;

}  // namespace

Value SampleHomeApi::getAdvProject(const SampleApi::Fields& fields) {
    const auto clientcode = fields.find("clientcode");
    return success(store_.home().advProjects(clientcode == fields.end() ? "" : clientcode->second, store_.rootPath()));
}

Value SampleHomeApi::getHomeSuggest(const SampleApi::Fields&) {
    return success(store_.home().homeSuggests(store_.rootPath()));
}

Value SampleHomeApi::getSubjectsProgress(const SampleApi::Fields&) { return success(store_.home().subjectsProgress()); }
