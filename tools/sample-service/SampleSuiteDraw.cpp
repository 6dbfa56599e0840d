/*
 * Chooses the question ids of a new practice suite from a question bank, the client's answer
 * history, its favourites and its subject. draw picks a path by request type. Option ids are
 * parsed by idsOf and widened by pointsOf to whole point subtrees. The candidate questions are
 * then filtered by history in wrongIn, ordered by freshness in freshFirst, or shared out among
 * papers by paperQuestions. The object stores references to the bank, the history and the
 * favourites, so all three must outlive it.
 */
#include "SampleSuiteDraw.h"

#include <algorithm>

#include "SampleAnswerHistory.h"
#include "SampleRefusal.h"
#include "SampleSuiteLayout.h"

namespace {

constexpr const char* kBadRequest = "参数错误";

// The ids of an option such as "[1002]"; ids may be numbers or digit texts.
std::vector<long long> idsOf(const std::string& option) {
    // Accepts a JSON array whose elements are all-digit texts, e.g. "[1002]" and "[\"1002\"]" both
    // give {1002}. "[]", a non-array, a negative number and an empty element are refused.
    const Value list = Value::fromJson(option);
    if (!list.isArray() || list.count() == 0) throw SampleRefusal(kBadRequest);
    std::vector<long long> ids;
    for (const Value& id : list.items()) {
        const std::string text = id.text();
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) throw SampleRefusal(kBadRequest);
        ids.push_back(id.intValue());
    }
    return ids;
}

// Keeps the input order of qids.
std::vector<long long> keep(const std::vector<long long>& qids, const auto& wanted) {
    std::vector<long long> kept;
    std::copy_if(qids.begin(), qids.end(), std::back_inserter(kept), wanted);
    return kept;
}

}  // namespace

SampleSuiteDraw::SampleSuiteDraw(const SampleQuestionBank& bank, const SampleAnswerHistory& history,
                                 const std::vector<long long>& collects, std::string subject)
    : bank_(bank), history_(history), collects_(collects), subject_(std::move(subject)) {}

SampleSuiteDraw::Drawn SampleSuiteDraw::draw(const Request& request) const {
    const std::string& type = request.type;
    if (type == "zxlx") {
        const std::vector<long long> qids = bank_.questionsOf(pointsOf(request.option, true));
        // zxlx requires points and is the only type ordered by freshness.
        return {titleOf(request.option, "", " 专项练习"), freshFirst(qids)};
    }
    if (type == "ctgg") {
        const std::vector<long long> qids = questionsOf(request.option);
        return {titleOf(request.option, "错题巩固", " 错题巩固"), wrongIn(qids, request.state)};
    }
    if (type == "sclx") {
        const std::vector<long long> qids = questionsOf(request.option);
        // Favourites are kept with no cap on their count.
        return {titleOf(request.option, "收藏练习", " 收藏练习"), keep(qids, [&](long long qid) {
                    return std::find(collects_.begin(), collects_.end(), qid) != collects_.end();
                })};
    }
    if (type == "qtlx") {
        if (!request.option) throw SampleRefusal(kBadRequest);
        // Only the first id of the option counts; an id that matches no paper is refused.
        const long long id = idsOf(*request.option).front();
        for (const SampleQuestionBank::Paper& paper : bank_.papers())
            if (paper.id == id) return {paper.title, paperQuestions(bank_, paper)};
        throw SampleRefusal("套卷不存在");
    }
    if (type == "ctgg_ap") {
        if (!request.apid) throw SampleRefusal(kBadRequest);
        const std::set<long long> points = pointsOf(request.option, false);
        std::vector<long long> qids;
        // apid is compared as text with the project number, so "07" matches no project 7.
        for (const SampleQuestionBank::Paper& paper : bank_.papers())
            if (std::to_string(paper.project) == *request.apid)
                for (long long qid : paperQuestions(bank_, paper)) qids.push_back(qid);
        if (qids.empty()) throw SampleRefusal("项目不存在");
        // question(qid) is dereferenced without a check; every id here comes through infosOf,
        // which drops ids the bank does not know. With no option, every point passes, so only the
        // wrong-state filter narrows the list.
        qids = keep(qids, [&](long long qid) { return points.contains(bank_.question(qid)->point); });
        return {"套卷错题巩固", wrongIn(qids, request.state)};
    }
    if (type == "pglx") return {"能力评估", assessment()};
    throw SampleRefusal("不支持的练习类型");
}

// Each named id brings its whole subtree from bank_.subtree; the set drops overlap when one named
// point lies under another.
std::set<long long> SampleSuiteDraw::pointsOf(const std::optional<std::string>& option, bool required) const {
    std::set<long long> points;
    if (!option) {
        if (required) throw SampleRefusal(kBadRequest);
        for (const SampleQuestionBank::Point& point : bank_.points()) points.insert(point.id);
        return points;
    }
    for (long long id : idsOf(*option)) {
        if (!bank_.point(id)) throw SampleRefusal("考点不存在");
        points.merge(bank_.subtree(id));
    }
    return points;
}

std::vector<long long> SampleSuiteDraw::questionsOf(const std::optional<std::string>& option) const {
    // Without points, the books' questions: those of the subject the books show.
    return option ? bank_.questionsOf(pointsOf(option, false)) : bank_.questionsOfSubject(subject_);
}

std::string SampleSuiteDraw::titleOf(const std::optional<std::string>& option, const std::string& fallback,
                                     const std::string& suffix) const {
    if (!option) return fallback;
    // The title names only the first point in the option.
    return bank_.point(idsOf(*option).front())->n + suffix;
}

std::vector<long long> SampleSuiteDraw::paperQuestions(const SampleQuestionBank& bank,
                                                       const SampleQuestionBank::Paper& paper) {
    // count is the number of papers of this subject and index is this paper's place among them, in
    // bank order. With 3 papers and 7 infos, the paper at place 1 takes infos 1 and 4, and each
    // info keeps its material's questions together. A paper not found among them takes the share
    // of place 0.
    std::size_t count = 0;
    std::size_t index = 0;
    for (const SampleQuestionBank::Paper& other : bank.papers()) {
        if (other.subject != paper.subject) continue;
        if (other.id == paper.id) index = count;
        ++count;
    }
    std::vector<long long> qids;
    const std::vector<SampleSuiteLayout::Info> infos =
        SampleSuiteLayout::infosOf(bank, bank.questionsOfSubject(paper.subject));
    for (std::size_t i = index; i < infos.size(); i += count)
        qids.insert(qids.end(), infos[i].qids.begin(), infos[i].qids.end());
    return qids;
}

std::vector<long long> SampleSuiteDraw::wrongIn(const std::vector<long long>& qids,
                                                const std::optional<std::string>& state) const {
    // An absent state means "2"; it is matched as text against history_.wrongState.
    const std::string wanted = state.value_or("2");
    if (wanted != "0" && wanted != "1" && wanted != "2") throw SampleRefusal(kBadRequest);
    std::vector<long long> wrong = keep(qids, [&](long long qid) { return history_.wrongState(qid) == wanted; });
    // The cap counts questions and keeps the first ten in input order.
    if (wrong.size() > kMaxQuestions) wrong.resize(kMaxQuestions);
    return wrong;
}

std::vector<long long> SampleSuiteDraw::freshFirst(const std::vector<long long>& qids) const {
    std::vector<SampleSuiteLayout::Info> infos = SampleSuiteLayout::infosOf(bank_, qids);
    std::vector<std::size_t> order(infos.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto fresh = [&](std::size_t i) {
        return std::any_of(infos[i].qids.begin(), infos[i].qids.end(),
                           [&](long long qid) { return !history_.isPractised(qid); });
    };
    // Infos with at least one unpractised question move to the front; stable_partition keeps bank
    // order within each half.
    std::stable_partition(order.begin(), order.end(), fresh);
    std::vector<std::size_t> chosen;
    std::size_t count = 0;
    for (std::size_t i : order) {
        // Whole infos are taken while fewer than kMaxQuestions questions are chosen, so a draw can
        // go past the cap: infos of 4, 4 and 5 questions give 13.
        if (count >= kMaxQuestions) break;
        chosen.push_back(i);
        count += infos[i].qids.size();
    }
    // Chosen infos go back into bank order, so freshness decides which infos are drawn but not the
    // order they appear in.
    std::sort(chosen.begin(), chosen.end());
    std::vector<long long> result;
    for (std::size_t i : chosen) result.insert(result.end(), infos[i].qids.begin(), infos[i].qids.end());
    return result;
}

std::vector<long long> SampleSuiteDraw::assessment() const {
    std::vector<long long> result;
    // Only two levels are read: the chapters under point 0 and the points directly under each
    // chapter.
    for (const SampleQuestionBank::Point* chapter : bank_.children(0, subject_)) {
        for (const SampleQuestionBank::Point* point : bank_.children(chapter->id, subject_)) {
            std::optional<long long> pick;
            for (const SampleQuestionBank::Question& question : bank_.questions()) {
                // Questions attached to a material are never picked, so a point that has only such
                // questions adds nothing.
                if (question.point != point->id || question.material) continue;
                // The point's first question is used when all of them have been practised; the
                // first unpractised one replaces it and ends the scan.
                if (!pick) pick = question.qid;
                if (!history_.isPractised(question.qid)) {
                    pick = question.qid;
                    break;
                }
            }
            if (pick) result.push_back(*pick);
        }
    }
    return result;
}
