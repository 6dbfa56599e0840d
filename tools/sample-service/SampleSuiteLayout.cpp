/*
 * Lays out a suite: questions are gathered into infos, one per shared material or one per
 * standalone question, and infos are gathered into groups of kInfosPerGroup. A layout is built by
 * of or restored by fromJson, and both finish with index(). index() flattens the groups into
 * places_, so a question number or a position maps to its group, info and slot. toJson writes the
 * shape that fromJson reads. suitdata renders the layout for the client with numbering, answers,
 * favourites and the point to resume from.
 */
#include "SampleSuiteLayout.h"

#include <algorithm>

#include "SampleQuestionBank.h"

namespace {

const char* const kGroupNumbers[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Indexes 0 to 9 take their name from kGroupNumbers; from index 10 on, index + 1 is written in
// digits, e.g. index 10 gives 11.
std::string groupTitle(std::size_t index) {
    const std::size_t count = sizeof kGroupNumbers / sizeof *kGroupNumbers;
    return "第" + (index < count ? std::string(kGroupNumbers[index]) : std::to_string(index + 1)) + "组";
}

}  // namespace

std::vector<SampleSuiteLayout::Info> SampleSuiteLayout::infosOf(const SampleQuestionBank& bank,
                                                                const std::vector<long long>& qids) {
    std::vector<Info> infos;
    for (long long qid : qids) {
        const SampleQuestionBank::Question* question = bank.question(qid);
        // Ids the bank does not know are dropped.
        if (!question) continue;
        // Material 0 never matches, so each standalone question gets an info of its own. Questions
        // of the same material join the first info of that material even when they are not
        // adjacent: a(m5), b(none), c(m5) gives [m5: a, c], [0: b].
        auto material = std::find_if(infos.begin(), infos.end(), [&](const Info& info) {
            return question->material && info.material == question->material;
        });
        if (material != infos.end()) material->qids.push_back(qid);
        else infos.push_back({question->material, {qid}});
    }
    return infos;
}

SampleSuiteLayout SampleSuiteLayout::of(const std::vector<Info>& infos) {
    SampleSuiteLayout layout;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // A new group opens every kInfosPerGroup infos, so only the last group can hold fewer.
        if (i % kInfosPerGroup == 0) layout.groups_.emplace_back();
        layout.groups_.back().infos.push_back(infos[i]);
    }
    layout.index();
    return layout;
}

std::optional<SampleSuiteLayout> SampleSuiteLayout::fromJson(const std::string& json) {
    const Value stored = Value::fromJson(json);
    // Only the outer array is checked; the inner entries are read as they come.
    if (!stored.isArray()) return std::nullopt;
    SampleSuiteLayout layout;
    for (const Value& group : stored.items()) {
        Group& into = layout.groups_.emplace_back();
        for (const Value& info : group.items()) {
            Info& infoInto = into.infos.emplace_back();
            infoInto.material = info["material"].intValue();
            // The init-statement keeps the qids array alive while the loop runs over it.
            for (const Value qids = info["qids"]; const Value& qid : qids.items())
                infoInto.qids.push_back(qid.intValue());
        }
    }
    layout.index();
    return layout;
}

std::string SampleSuiteLayout::toJson() const {
    Value groups = Value::array();
    for (const Group& group : groups_) {
        Value infos = Value::array();
        for (const Info& info : group.infos) {
            Value qids = Value::array();
            for (long long qid : info.qids) qids.append(qid);
            infos.append(Value::dictionary({{"material", info.material}, {"qids", qids}}));
        }
        groups.append(infos);
    }
    return groups.toJson();
}

// Must run again whenever groups_ changes. places_ lists every question in reading order, so entry
// n-1 is question number n.
void SampleSuiteLayout::index() {
    places_.clear();
    for (std::size_t g = 0; g < groups_.size(); ++g)
        for (std::size_t i = 0; i < groups_[g].infos.size(); ++i)
            for (std::size_t q = 0; q < groups_[g].infos[i].qids.size(); ++q)
                places_.push_back({g, i, q, groups_[g].infos[i].qids[q]});
}

std::optional<SampleSuiteLayout::Place> SampleSuiteLayout::placeOf(long long no) const {
    // Numbers start at 1; 0, negatives and numbers past the last question give nothing.
    if (no < 1 || static_cast<std::size_t>(no) > places_.size()) return std::nullopt;
    return places_[static_cast<std::size_t>(no - 1)];
}

Value SampleSuiteLayout::suitdata(long long id, const std::string& title, const SampleQuestionBank& bank,
                                  const std::map<long long, std::string>& answers,
                                  const std::vector<long long>& collects, std::size_t position,
                                  const std::string& rootPath) const {
    Value groups = Value::array();
    long long no = 0;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        Value infos = Value::array();
        long long noInGroup = 0;
        for (const Info& info : groups_[g].infos) {
            Value questions = Value::array();
            for (long long qid : info.qids) {
                // Both counters advance for every qid, including one the bank no longer knows, so
                // numbers stay in line with places_ and with answers, which is keyed by suite
                // number.
                ++no;
                ++noInGroup;
                const SampleQuestionBank::Question* question = bank.question(qid);
                if (!question) continue;
                const auto answer = answers.find(no);
                const bool collected = std::find(collects.begin(), collects.end(), qid) != collects.end();
                questions.append(bank.questionRecord(*question, no, noInGroup,
                                                     answer == answers.end() ? std::string() : answer->second,
                                                     collected, rootPath));
            }
            Value entry = Value::dictionary({{"info_status", info.material != 0}});
            if (info.material) entry.set("info", bank.materialRecord(info.material));
            entry.set("questions", questions);
            infos.append(entry);
        }
        // The desc count also includes those skipped ids.
        groups.append(Value::dictionary({{"title", groupTitle(g)},
                                         {"desc", "本组共" + std::to_string(noInGroup) + "道题，答完可查看小结。"},
                                         {"infos", infos}}));
    }
    // position is a 0-based index into places_; when it is out of range, a default Place is used.
    const Place at = position < places_.size() ? places_[position] : Place{};
    return Value::dictionary({{"id", id},
                              {"title", title},
                              {"last_group", static_cast<long long>(at.group)},
                              {"last_infos", static_cast<long long>(at.info)},
                              {"last_question", static_cast<long long>(at.question)},
                              {"groups", groups}});
}
