#pragma once
// What a stored suite is made of: its groups of at most five infos, each a plain question or a shared
// material with its questions, by qid. Questions are numbered `no` from 1 over the suite and `no_g` from 1
// within their group, in this order.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleQuestionBank;

class SampleSuiteLayout {
public:
    static constexpr std::size_t kInfosPerGroup = 5;

    struct Info {
        long long material = 0;  // 0: a plain question
        std::vector<long long> qids;
    };
    struct Group {
        std::vector<Info> infos;
    };
    // Where a question sits: group, info in the group, question in the info.
    struct Place {
        std::size_t group = 0;
        std::size_t info = 0;
        std::size_t question = 0;
        long long qid = 0;
    };

    // The questions as infos in their order: a material's questions together, where its first one is.
    static std::vector<Info> infosOf(const SampleQuestionBank& bank, const std::vector<long long>& qids);
    // Infos in groups of kInfosPerGroup.
    static SampleSuiteLayout of(const std::vector<Info>& infos);
    // Nothing when the text is not a layout.
    static std::optional<SampleSuiteLayout> fromJson(const std::string& json);
    std::string toJson() const;

    const std::vector<Group>& groups() const { return groups_; }
    // Every question in order; the place of `no` is at index no − 1.
    const std::vector<Place>& places() const { return places_; }
    std::optional<Place> placeOf(long long no) const;

    // The `suitdata` of the suite: `answers` by `no`, resumed at `position` (an index into places()).
    Value suitdata(long long id, const std::string& title, const SampleQuestionBank& bank,
                   const std::map<long long, std::string>& answers, const std::vector<long long>& collects,
                   std::size_t position, const std::string& rootPath) const;

private:
    void index();

    std::vector<Group> groups_;
    std::vector<Place> places_;
};
