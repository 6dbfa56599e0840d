#pragma once
// The pages of a timed test, laid out once from its suite: for each group an intro entry
// {`is_intr`: true, `title`, `desc`}, then the group's infos as the service sent them. A group that shows
// no question is left out, so the groups, their intro entries and question lists are numbered alike.
// Every question a page shows becomes an annotated copy with
//   `question_no`  index within its info (0 on a plain page)
//   `info_no`      page index of its info
//   `ana_info_no`  index of its info among all infos of the suite
//   `no_g`         running index over the suite's questions, from 0
//   `cl_index`     index of its info among the shared materials (a material without questions still counts),
//                  -1 on a plain page
// Questions are found by the text of their `no`, so numbering gaps or an unknown number never reach
// another question.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class QuestionLookups;
class SuiteReply;

class TestPageList {
public:
    // Fills `lookups` with every shown question while the pages are laid out.
    TestPageList(const SuiteReply& suite, QuestionLookups& lookups);

    // The page list (`tmArray`).
    const Value& tmArray() const { return tmArray_; }
    std::size_t pageCount() const { return tmArray_.count(); }
    bool isIntroPage(std::size_t page) const;
    bool isMaterialPage(std::size_t page) const;
    // A page that shows one question and no shared material.
    bool isPlainPage(std::size_t page) const;
    // The annotated questions the page shows; empty for an intro page and out of range.
    Value questionsOfPage(std::size_t page) const;

    // Every annotated question in page order (`questArray`).
    const Value& questArray() const { return questArray_; }
    std::size_t questionCount() const { return questArray_.count(); }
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
    // Group index as "%d" text -> a list of the group's annotated questions.
    const Value& groupQuestDic() const { return groupQuestDic_; }
    std::size_t groupCount() const { return groupIntroDic_.count(); }

    // The `no` of a question as the answers and the counter write it.
    static std::string noText(const Value& question);

private:
    std::optional<std::size_t> indexOf(std::string_view no) const;

    Value groups_ = Value::array();
    Value tmArray_ = Value::array();
    Value questArray_ = Value::array();
    Value groupIntroDic_ = Value::dictionary();
    Value groupQuestDic_ = Value::dictionary();
    std::map<std::string, std::size_t, std::less<>> indexByNo_;
    // Per page: the index in questArray_ of its first question, and how many it shows.
    std::vector<std::pair<std::size_t, std::size_t>> pageQuestions_;
};
