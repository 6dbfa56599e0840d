#pragma once
// A client's figures per knowledge point, from its answers (SampleAnswerHistory) over the point's questions
// and those of the points below it:
//   exe_c  questions practised            exe_r  exe_c as a percentage of the point's questions
//   wro_t  questions once answered wrong  wro_c  of those, the ones whose latest answer is right
//   wro_r  wro_c as a percentage of wro_t, "" without wrong questions
//   tot_r  questions whose latest answer is right, as a percentage of the point's questions
// A client that has answered nothing reads 0 everywhere.
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleAnswerHistory;
class SampleQuestionBank;

class SamplePracticeStats {
public:
    SamplePracticeStats(const SampleQuestionBank& bank, const SampleAnswerHistory& history);

    // {id, exe_c, exe_r, wro_r, tot_r, wro_t, wro_c, points: [the same for each sub-point]}.
    Value entry(long long point) const;
    // get_situation's subjects: [{k, points: [an entry per chapter]}].
    Value subjects(const std::vector<std::string>& subjectKeys) const;
    // get_point_info: {points (the name), exe_c, wro_d (still to consolidate), kpl}; missing for an unknown point.
    Value pointInfo(long long point) const;
    // The side menu's progress of a subject: its questions practised, as a percentage of them.
    long long subjectProgress(const std::string& subject) const;

private:
    struct Figures {
        long long exe_c = 0, exe_r = 0, tot_r = 0, wro_t = 0, wro_c = 0;
    };
    Figures figures(long long point) const;
    static Value wrongRate(const Figures& figures);

    const SampleQuestionBank& bank_;
    const SampleAnswerHistory& history_;
};
