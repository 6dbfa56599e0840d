#pragma once
// The sample service's home content, in its own tables of the shared database: the advertised
// question-suite projects of each subject, the home banners (our own small pages, each with one "/home/"
// command link for the app's bridge) and the progress shown per subject in the side menu. Created and
// seeded by prepare(), which leaves content already there alone. It shares the store's lock.

#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleDatabase;

class SampleHomeStore {
public:
    SampleHomeStore(SampleDatabase& db, std::mutex& mutex) : db_(db), mutex_(mutex) {}

    // Creates the tables that are missing and seeds the ones that are empty.
    void prepare();

    // The projects of the subject of `account`, in order; every project while that account has chosen
    // none (or there is no account). Picture addresses start with `rootPath`.
    Value advProjects(const std::string& account, const std::string& rootPath);
    // {suggests: [{url}]}: the banner pages, at rootPath + "/banner/KEY".
    Value homeSuggests(const std::string& rootPath);
    // A banner page: its HTML with the command link filled in and the banners' style sheet in the theme's
    // header colour; nothing for a key that names none.
    std::optional<std::string> bannerPage(const std::string& key, const std::string& rootPath);
    // [{exam, subjects: [{k, progress}]}] for every exam, a subject without progress at 0.
    Value subjectsProgress();

private:
    void seed();

    SampleDatabase& db_;
    std::mutex& mutex_;
};
