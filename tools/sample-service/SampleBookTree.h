#pragma once
// The two question books of an account over the knowledge points of its subject, as the book functions
// reply them. Each book is the subject's point tree cut down to the points that hold some of its
// questions (counted over the point and the points below it); a point without such sub-points carries
// no `points` list.
//   wrongs     get_user_wrongs: {wrongs: [{id, name, level, total, wro_tr, wro_kr, wro_cr, points}],
//              wro_t, wro_k, wro_c (questions in state "2", "1", "0"), wro_tr, wro_kr, wro_cr}; the
//              shares are percentages with one decimal, 0 without wrong questions
//   favourites get_user_collect: [{id, name, level, c_t, points}]
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleAnswerHistory;
class SampleQuestionBank;

class SampleBookTree {
public:
    SampleBookTree(const SampleQuestionBank& bank, std::string subject);

    Value wrongs(const SampleAnswerHistory& history) const;
    Value favourites(const std::vector<long long>& collects) const;

    // n of total as a percentage with one decimal; 0 when total is 0.
    static double share(long long n, long long total);

private:
    // The points under `parent` as nodes at `level`, each filled by `fill` from the questions of its
    // subtree and kept when `fill` says it holds some.
    Value tree(long long parent, long long level,
               const std::function<bool(Value& node, const std::vector<long long>& qids)>& fill) const;

    const SampleQuestionBank& bank_;
    std::string subject_;
};
