#pragma once
// Which questions a new suite is made of, by `exercises_type`:
//   zxlx     the questions of the points in `exercises_option` ("[id]"), those the client has not practised
//            first, at most kMaxQuestions
//   ctgg     the client's wrong questions in state `type` ("2" when absent) of those points, or of its subject
//   sclx     the client's favourites of those points, or of its subject
//   qtlx     one question-suite paper, `exercises_option` "[paper id]"
//   ctgg_ap  the client's wrong questions in state `type` among the papers of project `apid`, of the points
//            in `exercises_option` when given
//   pglx     an assessment: one question per knowledge point of the client's subject
// An empty draw means there is nothing to practise.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SampleQuestionBank.h"

class SampleAnswerHistory;

class SampleSuiteDraw {
public:
    static constexpr std::size_t kMaxQuestions = 10;

    struct Request {
        std::string type;
        std::optional<std::string> option;
        std::optional<std::string> apid;
        std::optional<std::string> state;
    };
    struct Drawn {
        std::string title;
        std::vector<long long> qids;
    };

    SampleSuiteDraw(const SampleQuestionBank& bank, const SampleAnswerHistory& history,
                    const std::vector<long long>& collects, std::string subject);

    // Throws SampleRefusal for an unknown type, a malformed option, or a point, paper or project that does
    // not exist.
    Drawn draw(const Request& request) const;
    // The questions of a paper: the papers of a subject share its questions out info by info, in turn.
    static std::vector<long long> paperQuestions(const SampleQuestionBank& bank,
                                                 const SampleQuestionBank::Paper& paper);

private:
    // The points named in the option and every point below them; all points when the option is absent and
    // not required.
    std::set<long long> pointsOf(const std::optional<std::string>& option, bool required) const;
    // The questions of those points, or of the subject when there are none.
    std::vector<long long> questionsOf(const std::optional<std::string>& option) const;
    std::string titleOf(const std::optional<std::string>& option, const std::string& fallback,
                        const std::string& suffix) const;
    std::vector<long long> wrongIn(const std::vector<long long>& qids, const std::optional<std::string>& state) const;
    std::vector<long long> freshFirst(const std::vector<long long>& qids) const;
    std::vector<long long> assessment() const;

    const SampleQuestionBank& bank_;
    const SampleAnswerHistory& history_;
    const std::vector<long long>& collects_;
    std::string subject_;
};
