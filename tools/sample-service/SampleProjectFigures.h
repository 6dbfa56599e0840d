#pragma once
// An account's figures in one question-suite project (get_adv_project_info), from its answers
// (SampleAnswerHistory) to the questions of the project's papers:
//   exe_num    questions of the project practised
//   suit_list  each paper {id, title, exe_r: share practised, wro_r: share of its once-wrong questions
//              answered right since, "" without wrong questions}
//   wrong_list the project's wrong questions by state {wro_t "2", wro_k "1", wro_c "0", their shares wro_tr,
//              wro_kr, wro_cr}, and by chapter in `wrongs` [{id: the chapter, title, total, the shares}]
// Shares are whole percentages. An account that has answered nothing reads 0 everywhere.
#include <string>
#include <vector>

#include "SampleQuestionBank.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleAnswerHistory;

class SampleProjectFigures {
public:
    SampleProjectFigures(const SampleQuestionBank& bank, const SampleAnswerHistory& history);

    // {exe_num, expiry, suit_list, wrong_list} of project `project`.
    Value info(long long project, const std::string& expiry) const;

private:
    Value suite(const SampleQuestionBank::Paper& paper, const std::vector<long long>& qids) const;
    // The chapter a question belongs to.
    const SampleQuestionBank::Point* chapterOf(long long qid) const;
    std::vector<const SampleQuestionBank::Paper*> papersOf(long long project) const;

    const SampleQuestionBank& bank_;
    const SampleAnswerHistory& history_;
};
