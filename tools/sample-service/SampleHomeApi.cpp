#include "SampleHomeApi.h"

#include "SampleForAccount.h"
#include "SampleReply.h"
#include "SampleHomeStore.h"
#include "SampleStore.h"

namespace {

using SampleReply::success;

}  // namespace

// The projects of the account the device is signed in to, not of the blank account it made first.
Value SampleHomeApi::getAdvProject(const SampleApi::Fields& fields) {
    const std::string account = SampleForAccount::accountOf(store_, fields).value_or("");
    return success(store_.home().advProjects(account, store_.rootPath()));
}

// The banners of the account's current subject.
Value SampleHomeApi::getHomeSuggest(const SampleApi::Fields& fields) {
    const std::string account = SampleForAccount::accountOf(store_, fields).value_or("");
    return success(store_.home().homeSuggests(account, store_.rootPath()));
}

Value SampleHomeApi::getSubjectsProgress(const SampleApi::Fields& fields) {
    const std::string account = SampleForAccount::accountOf(store_, fields).value_or("");
    return success(store_.home().subjectsProgress(account));
}
