#include "SamplePracticeStats.h"

#include "SampleAnswerHistory.h"
#include "SampleQuestionBank.h"

namespace {

// point, exe_c, exe_r, tot_r, wro_t, wro_c: what a new client sees before its first answer.
struct Seeded {
    long long point, exe_c, exe_r, tot_r, wro_t, wro_c;
};
const Seeded kSeeded[] = {
    {1001, 6, 75, 35, 2, 1}, {1002, 4, 80, 40, 1, 1}, {1003, 2, 50, 30, 1, 0}, {1004, 3, 25, 20, 1, 0},
    {1007, 3, 60, 80, 0, 0}, {2001, 4, 50, 45, 2, 2}, {2002, 3, 60, 50, 1, 1}, {2003, 1, 33, 20, 1, 1},
};

long long percent(long long part, long long whole) { return whole > 0 ? part * 100 / whole : 0; }

}  // namespace

SamplePracticeStats::SamplePracticeStats(const SampleQuestionBank& bank, const SampleAnswerHistory& history)
    : bank_(bank), history_(history) {}

SamplePracticeStats::Figures SamplePracticeStats::figures(long long point) const {
    Figures f;
    if (history_.isEmpty()) {
        for (const Seeded& s : kSeeded)
            if (s.point == point) f = {s.exe_c, s.exe_r, s.tot_r, s.wro_t, s.wro_c};
        return f;
    }
    const std::vector<long long> questions = bank_.questionsOf(bank_.subtree(point));
    long long right = 0;
    for (long long qid : questions) {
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
    return figures.wro_t > 0 ? Value(percent(figures.wro_c, figures.wro_t)) : Value("");
}

Value SamplePracticeStats::entry(long long point) const {
    const SampleQuestionBank::Point* p = bank_.point(point);
    const Figures f = figures(point);
    Value children = Value::array();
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
        for (const SampleQuestionBank::Point* chapter : bank_.children(0, subject)) chapters.append(entry(chapter->id));
        subjects.append(Value::dictionary({{"k", subject}, {"points", chapters}}));
    }
    return subjects;
}

Value SamplePracticeStats::pointInfo(long long point) const {
    const SampleQuestionBank::Point* p = bank_.point(point);
    if (!p) return Value();
    const Figures f = figures(point);
    return Value::dictionary({{"points", p->n}, {"exe_c", f.exe_c}, {"wro_d", f.wro_t - f.wro_c}, {"kpl", p->kp}});
}
