/*
 * Builds the two book replies by walking the subject's point tree from parent 0. At each point, a
 * fill function supplied per book counts the questions of that point's whole subtree. When fill
 * rejects a point, that point and everything below it are dropped. wrongs counts answer-history
 * states, per node and once more over the whole subject. favourites counts how many questions are
 * in the collect list.
 */
#include "SampleBookTree.h"

#include <algorithm>
#include <cmath>

#include "SampleAnswerHistory.h"
#include "SampleQuestionBank.h"

namespace {

// Takes the node by value and returns it, so callers must assign the result back. When all three
// counts are 0, every share is 0.
Value shares(Value node, long long waiting, long long going, long long gone) {
    const long long total = waiting + going + gone;
    node.set("wro_tr", SampleBookTree::share(waiting, total));
    node.set("wro_kr", SampleBookTree::share(going, total));
    node.set("wro_cr", SampleBookTree::share(gone, total));
    return node;
}

struct StateCounts {
    long long waiting = 0;  // "2"
    long long going = 0;    // "1"
    long long gone = 0;     // "0"
    long long total() const { return waiting + going + gone; }
};

// Skips questions with no wrong state. Any state other than "2" or "1" is counted as gone.
StateCounts countStates(const SampleAnswerHistory& history, const std::vector<long long>& qids) {
    StateCounts counts;
    for (long long qid : qids) {
        const std::optional<std::string> state = history.wrongState(qid);
        if (!state) continue;
        if (*state == "2") ++counts.waiting;
        else if (*state == "1") ++counts.going;
        else ++counts.gone;
    }
    return counts;
}

}  // namespace

SampleBookTree::SampleBookTree(const SampleQuestionBank& bank, std::string subject)
    : bank_(bank), subject_(std::move(subject)) {}

double SampleBookTree::share(long long n, long long total) {
    if (total <= 0) return 0;
    // Multiplying by 1000 and dividing the rounded result by 10 keeps one decimal: 1 of 3 gives
    // round(333.33) = 333, which becomes 33.3.
    return std::round(static_cast<double>(n) * 1000.0 / static_cast<double>(total)) / 10.0;
}

Value SampleBookTree::wrongs(const SampleAnswerHistory& history) const {
    const Value points = tree(0, 1, [&](Value& node, const std::vector<long long>& qids) {
        const StateCounts counts = countStates(history, qids);
        node.set("total", counts.total());
        node = shares(node, counts.waiting, counts.going, counts.gone);
        // Returning false when the subtree has no wrong questions makes tree drop the node.
        return counts.total() > 0;
    });
    // The subject-wide figures are counted directly over the subject's questions, not summed from
    // the tree's nodes.
    const StateCounts all = countStates(history, bank_.questionsOfSubject(subject_));
    Value data =
        Value::dictionary({{"wrongs", points}, {"wro_t", all.waiting}, {"wro_k", all.going}, {"wro_c", all.gone}});
    return shares(data, all.waiting, all.going, all.gone);
}

Value SampleBookTree::favourites(const std::vector<long long>& collects) const {
    return tree(0, 1, [&](Value& node, const std::vector<long long>& qids) {
        // Searches the collect list once for each question, so the cost is questions × collects.
        const auto count = std::count_if(qids.begin(), qids.end(), [&](long long qid) {
            return std::find(collects.begin(), collects.end(), qid) != collects.end();
        });
        node.set("c_t", static_cast<long long>(count));
        return count > 0;
    });
}

Value SampleBookTree::tree(long long parent, long long level,
                           const std::function<bool(Value& node, const std::vector<long long>& qids)>& fill) const {
    Value nodes = Value::array();
    for (const SampleQuestionBank::Point* point : bank_.children(parent, subject_)) {
        Value node = Value::dictionary({{"id", point->id}, {"name", point->n}, {"level", level}});
        // fill runs before the recursion, so the children of a rejected point are never visited. A
        // node's counts include its descendants' questions.
        if (!fill(node, bank_.questionsOf(bank_.subtree(point->id)))) continue;
        const Value children = tree(point->id, level + 1, fill);
        // The points key is set only when some child survived.
        if (children.count() > 0) node.set("points", children);
        nodes.append(node);
    }
    return nodes;
}
