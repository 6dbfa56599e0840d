#pragma once
// The pages of a timed test, laid out once from its suite: for each group an intro entry
// {`is_intr`: true, `title`, `desc`}, then the group's infos as the service sent them. A group that shows
// no question is left out, so the groups, their intro entries and question lists are numbered alike.
// Every question a page shows is handed out as an annotated copy with
//   `question_no`  index within its info (0 on a plain page)
//   `info_no`      page index of its info
//   `ana_info_no`  index of its info among all infos of the suite
//   `no_g`         running index over the suite's questions, from 0
//   `cl_index`     index of its info among the shared materials (a material without questions still counts),
//                  -1 on a plain page
// Laying the pages out reads each info once and copies no question: a question is annotated when it is
// first asked for (the pages near the one shown), the whole list only for what needs every question (the
// hand-in), so a test of ten thousand questions opens as fast as one of ten. A question keeps its one
// annotated copy, whichever way it is reached.
// Questions are found by the text of their `no`, so numbering gaps or an unknown number never reach
// another question; that index is made when a number is first looked up.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SuiteReply;

class TestPageList {
public:
    explicit TestPageList(const SuiteReply& suite);

    // The page list (`tmArray`).
    const Value& tmArray() const { return tmArray_; }
    std::size_t pageCount() const { return pages_.size(); }
    bool isIntroPage(std::size_t page) const;
    bool isMaterialPage(std::size_t page) const;
    // A page that shows one question and no shared material.
    bool isPlainPage(std::size_t page) const;
    // The annotated questions the page shows; empty for an intro page and out of range.
    Value questionsOfPage(std::size_t page) const;

    std::size_t questionCount() const { return questionCount_; }
    // The annotated question at `index` in page order (its `no_g`); missing out of range.
    Value questionAt(std::size_t index) const;
    // Its `no` as the answers and the counter write it, read without annotating it; "" out of range.
    std::string noAt(std::size_t index) const;
    // The index of the page's first question that has a `no`: the one the page shows until its material's
    // pager moves on. Nothing on an intro page, out of range and when none of its questions has one.
    std::optional<std::size_t> firstNumberedQuestionOf(std::size_t page) const;
    // Every annotated question in page order (`questArray`), all made on the first call.
    const Value& questArray() const;
    // The annotated question numbered `no`; missing when the suite has none.
    Value question(std::string_view no) const;
    // The question after `no` in page order; missing after the last and for an unknown number.
    Value questionAfter(std::string_view no) const;
    // The `no` of the suite's last question; "" without questions.
    std::string lastNo() const;

    // The suite's groups that have pages, in order (the report's `exeArray`).
    const Value& groups() const { return groups_; }
    // Group index as "%d" text -> the group's intro entry.
    const Value& groupIntroDic() const { return groupIntroDic_; }
    // Group index as "%d" text -> a list of the group's annotated questions, all made on the first call.
    const Value& groupQuestDic() const;
    std::size_t groupCount() const { return groupQuestions_.size(); }
    // The questions of group `group`: the index of its first and how many.
    std::pair<std::size_t, std::size_t> questionsOfGroup(std::size_t group) const;

    // The `no` of a question as the answers and the counter write it.
    static std::string noText(const Value& question);

private:
    struct Page {
        std::size_t firstQuestion = 0;
        std::size_t questionCount = 0;  // 0 on an intro page
        long long infoIndex = 0;        // `ana_info_no`
        long long materialIndex = -1;   // `cl_index`
        bool intro = false;
        bool material = false;
    };

    // The page that shows question `index` (which must be in range).
    std::size_t pageOfQuestion(std::size_t index) const;
    // The suite's own question dictionary at `index`, as the service sent it.
    Value sentQuestion(std::size_t index) const;
    std::optional<std::size_t> indexOf(std::string_view no) const;

    Value groups_ = Value::array();
    Value tmArray_ = Value::array();
    Value groupIntroDic_ = Value::dictionary();
    std::vector<Page> pages_;
    std::vector<std::pair<std::size_t, std::size_t>> groupQuestions_;
    std::size_t questionCount_ = 0;

    // Made when first asked for.
    mutable std::vector<Value> annotated_;
    mutable std::optional<Value> questArray_;
    mutable std::optional<Value> groupQuestDic_;
    mutable std::optional<std::map<std::string, std::size_t, std::less<>>> indexByNo_;
};
