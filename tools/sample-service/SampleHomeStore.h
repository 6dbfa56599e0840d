#pragma once
// The sample service's home content, in its own tables of the shared database: the advertised
// question-suite projects of each subject and the home banners (our own small pages, each with one
// "/home/" command link for the app's bridge, each for one subject or for all); and the progress shown
// per subject in the side menu, counted from the account's answers. Created and seeded by prepare(),
// which leaves content already there alone. It shares the store's lock.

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
    // {suggests: [{url}]}: the banner pages of the subject of `account` and those of every subject, at
    // rootPath + "/banner/KEY".
    Value homeSuggests(const std::string& account, const std::string& rootPath);
    // A banner page: its HTML with the command link filled in and the banners' style sheet in the theme's
    // header colour, its link words underlined in a colour of their own; nothing for a key that names none.
    std::optional<std::string> bannerPage(const std::string& key, const std::string& rootPath);
    // [{exam, subjects: [{k, progress}]}] for every exam: the percentage of each subject's questions
    // `account` has practised (SamplePracticeStats::subjectProgress).
    Value subjectsProgress(const std::string& account);

private:
    void seed();
    void createBanners();

    SampleDatabase& db_;
    std::mutex& mutex_;
};
