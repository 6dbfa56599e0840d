/*
 * Computes a client's practice figures for knowledge points. figures takes every question in a
 * point's subtree from SampleQuestionBank and counts it against SampleAnswerHistory. entry,
 * subjects, pointInfo and subjectProgress shape those counts for the replies. entry recurses
 * through a point's children within the point's subject, so one call covers a whole chapter.
 */
#include "SamplePracticeStats.h"

#include "SampleAnswerHistory.h"
#include "SampleQuestionBank.h"

namespace {

// Integer division rounds down and an empty whole gives 0: percent(2, 3) is 66.
long long percent(long long part, long long whole) { return whole > 0 ? part * 100 / whole : 0; }

}  // namespace

SamplePracticeStats::SamplePracticeStats(const SampleQuestionBank& bank, const SampleAnswerHistory& history)
    : bank_(bank), history_(history) {}

SamplePracticeStats::Figures SamplePracticeStats::figures(long long point) const {
    Figures f;
    const std::vector<long long> questions = bank_.questionsOf(bank_.subtree(point));
    long long right = 0;
    for (long long qid : questions) {
        // Example: 4 questions, 3 practised, 2 whose latest answer is right, 2 ever wrong of which
        // 1 is now right. That gives exe_c 3, exe_r 75, tot_r 50, wro_t 2, wro_c 1 and wro_r 50.
        f.exe_c += history_.isPractised(qid) ? 1 : 0;
        right += history_.isLatestRight(qid) ? 1 : 0;
        if (!history_.wasEverWrong(qid)) continue;
        ++f.wro_t;
        f.wro_c += history_.isLatestRight(qid) ? 1 : 0;
    }
    const auto total = static_cast<long long>(questions.size());
    f.exe_r = percent(f.exe_c, total);
    f.tot_r = percent(right, total);
    return f;
}

Value SamplePracticeStats::wrongRate(const Figures& figures) {
    // With nothing ever wrong the rate is the string "" rather than 0, so a reply can tell "no
    // wrong questions" apart from "none consolidated".
    return figures.wro_t > 0 ? Value(percent(figures.wro_c, figures.wro_t)) : Value("");
}

Value SamplePracticeStats::entry(long long point) const {
    const SampleQuestionBank::Point* p = bank_.point(point);
    const Figures f = figures(point);
    Value children = Value::array();
    // A point the bank does not know gets an empty `points` list.
    if (p)
        for (const SampleQuestionBank::Point* child : bank_.children(point, p->subject))
            children.append(entry(child->id));
    return Value::dictionary({{"id", std::to_string(point)},
                              {"exe_c", f.exe_c},
                              {"exe_r", f.exe_r},
                              {"wro_r", wrongRate(f)},
                              {"tot_r", f.tot_r},
                              {"wro_t", f.wro_t},
                              {"wro_c", f.wro_c},
                              {"points", children}});
}

Value SamplePracticeStats::subjects(const std::vector<std::string>& subjectKeys) const {
    Value subjects = Value::array();
    for (const std::string& subject : subjectKeys) {
        Value chapters = Value::array();
        // A subject's chapters are its children of point 0.
        for (const SampleQuestionBank::Point* chapter : bank_.children(0, subject)) chapters.append(entry(chapter->id));
        subjects.append(Value::dictionary({{"k", subject}, {"points", chapters}}));
    }
    return subjects;
}

Value SamplePracticeStats::pointInfo(long long point) const {
    const SampleQuestionBank::Point* p = bank_.point(point);
    if (!p) return Value();
    const Figures f = figures(point);
    // wro_d counts the once-wrong questions whose latest answer is still not right.
    return Value::dictionary({{"points", p->n}, {"exe_c", f.exe_c}, {"wro_d", f.wro_t - f.wro_c}, {"kpl", p->kp}});
}

long long SamplePracticeStats::subjectProgress(const std::string& subject) const {
    const std::vector<long long> questions = bank_.questionsOfSubject(subject);
    long long practised = 0;
    for (long long qid : questions) practised += history_.isPractised(qid) ? 1 : 0;
    return percent(practised, static_cast<long long>(questions.size()));
}
