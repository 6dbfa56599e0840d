/*
 * Lays out a suite's pages in one pass, then answers lookups by question index or by number. The
 * constructor fills parallel lists: tmArray_ and pages_ hold one entry per page, while groups_,
 * groupIntroDic_ and groupQuestions_ hold one per shown group. questionCount_ doubles as the
 * running question index. A question's page is found by binary search on pages_. Annotated copies,
 * the full list, the group lists and the number index are each made on first use and cached in
 * mutable members.
 */
#include "practice/TestPageList.h"

#include <algorithm>
#include <utility>

#include "practice/SuiteReply.h"

TestPageList::TestPageList(const SuiteReply& suite) {
    long long infoCount = 0;
    long long materialCount = 0;
    for (std::size_t g = 0; g < suite.groupCount(); ++g) {
        // A group that shows no question (no `infos`, an empty list, materials without questions) is left
        // out: no intro page, no place on the answer sheet or in the report.
        const Value infos = suite.infos(g);
        std::size_t shown = 0;
        for (const Value& info : infos.items()) shown += SuiteReply::shownQuestionCount(info);
        if (shown == 0) continue;
        const Value group = suite.group(g);
        Value intro = Value::dictionary({{"is_intr", true}, {"title", group["title"]}, {"desc", group["desc"]}});
        // The key is the count of groups kept so far, so keys stay consecutive past skipped
        // groups: if suite groups 0 and 2 show questions and 1 does not, they become "0" and "1".
        groupIntroDic_.set(std::to_string(groups_.count()), intro);
        groups_.append(group);
        groupQuestions_.emplace_back(questionCount_, shown);
        tmArray_.append(intro);
        // An intro page starts at the next question but holds none, which keeps firstQuestion
        // non-decreasing for pageOfQuestion's search.
        pages_.push_back(Page{questionCount_, 0, 0, -1, true, false});
        for (const Value& info : infos.items()) {
            const bool material = info["info_status"].boolValue();
            const std::size_t count = SuiteReply::shownQuestionCount(info);
            tmArray_.append(info);
            pages_.push_back(
                Page{questionCount_, count, infoCount++, material ? materialCount++ : -1, false, material});
            questionCount_ += count;
        }
    }
}

bool TestPageList::isIntroPage(std::size_t page) const { return page < pageCount() && pages_[page].intro; }

bool TestPageList::isMaterialPage(std::size_t page) const { return page < pageCount() && pages_[page].material; }

bool TestPageList::isPlainPage(std::size_t page) const {
    return page < pageCount() && !isIntroPage(page) && !isMaterialPage(page);
}

Value TestPageList::questionsOfPage(std::size_t page) const {
    Value result = Value::array();
    if (page >= pageCount()) return result;
    for (std::size_t k = 0; k < pages_[page].questionCount; ++k)
        result.append(questionAt(pages_[page].firstQuestion + k));
    return result;
}

std::size_t TestPageList::pageOfQuestion(std::size_t index) const {
    // Pages hold their questions in order: the last page starting at or before `index` holds it (a page
    // without questions starts where the next one does).
    const auto after = std::upper_bound(pages_.begin(), pages_.end(), index,
                                        [](std::size_t q, const Page& page) { return q < page.firstQuestion; });
    // upper_bound finds the first page starting after `index`, and the one before it holds the
    // question. With pages starting at 0, 0, 1, 3, index 0 lands on the second page, not the
    // intro, and index 2 on the page starting at 1.
    return static_cast<std::size_t>(after - pages_.begin()) - 1;
}

Value TestPageList::sentQuestion(std::size_t index) const {
    const std::size_t page = pageOfQuestion(index);
    // The offset from the page's first question picks the entry in that info's `questions` list.
    return tmArray_[page]["questions"][index - pages_[page].firstQuestion];
}

Value TestPageList::questionAt(std::size_t index) const {
    if (index >= questionCount_) return Value();
    // Sized once, on the first question asked; a slot that does not exist yet means that question
    // is not annotated.
    if (annotated_.empty()) annotated_.resize(questionCount_);
    Value& annotated = annotated_[index];
    if (annotated.exists()) return annotated;
    const std::size_t page = pageOfQuestion(index);
    const Page& at = pages_[page];
    const Value sent = sentQuestion(index);
    // Annotated on a copy of the question's own entries: the suite's dictionary stays as sent.
    annotated = sent.isDictionary() ? SuiteReply::copyOf(sent) : sent.deepCopy();
    annotated.set("question_no", static_cast<long long>(index - at.firstQuestion));
    annotated.set("info_no", static_cast<long long>(page));
    annotated.set("ana_info_no", at.infoIndex);
    annotated.set("no_g", static_cast<long long>(index));
    annotated.set("cl_index", at.materialIndex);
    return annotated;
}

std::string TestPageList::noAt(std::size_t index) const {
    // Reads the sent question directly, so looking up a number annotates nothing.
    return index < questionCount_ ? noText(sentQuestion(index)) : std::string();
}

std::optional<std::size_t> TestPageList::firstNumberedQuestionOf(std::size_t page) const {
    if (page >= pageCount()) return std::nullopt;
    for (std::size_t k = 0; k < pages_[page].questionCount; ++k)
        if (!noAt(pages_[page].firstQuestion + k).empty()) return pages_[page].firstQuestion + k;
    return std::nullopt;
}

const Value& TestPageList::questArray() const {
    // Built from questionAt, so questions already annotated are reused rather than copied again.
    if (!questArray_) {
        questArray_ = Value::array();
        for (std::size_t q = 0; q < questionCount_; ++q) questArray_->append(questionAt(q));
    }
    return *questArray_;
}

const Value& TestPageList::groupQuestDic() const {
    if (!groupQuestDic_) {
        groupQuestDic_ = Value::dictionary();
        for (std::size_t g = 0; g < groupCount(); ++g) {
            const auto [first, count] = groupQuestions_[g];
            Value questions = Value::array();
            // Walks the group's slice of the running index recorded at layout, e.g. first 3, count
            // 2 gives questions 3 and 4.
            for (std::size_t q = first; q < first + count; ++q) questions.append(questionAt(q));
            groupQuestDic_->set(std::to_string(g), questions);
        }
    }
    return *groupQuestDic_;
}

std::pair<std::size_t, std::size_t> TestPageList::questionsOfGroup(std::size_t group) const {
    // Out of range gives an empty range placed just after the last question.
    return group < groupCount() ? groupQuestions_[group] : std::pair<std::size_t, std::size_t>{questionCount_, 0};
}

Value TestPageList::question(std::string_view no) const {
    const auto index = indexOf(no);
    return index ? questionAt(*index) : Value();
}

Value TestPageList::questionAfter(std::string_view no) const {
    const auto index = indexOf(no);
    // After the last question, questionAt gets an index out of range and returns a missing value.
    return index ? questionAt(*index + 1) : Value();
}

std::string TestPageList::lastNo() const { return questionCount_ == 0 ? std::string() : noAt(questionCount_ - 1); }

std::string TestPageList::noText(const Value& question) { return question["no"].serverText(); }

std::optional<std::size_t> TestPageList::indexOf(std::string_view no) const {
    if (!indexByNo_) {
        // Filled on the first lookup from the sent questions only, without annotating any.
        indexByNo_.emplace();
        for (std::size_t page = 0; page < pageCount(); ++page) {
            const Value questions = tmArray_[page]["questions"];
            for (std::size_t k = 0; k < pages_[page].questionCount; ++k) {
                // The first question of a number is the one it names; a repeated number reaches nothing more.
                if (std::string text = noText(questions[k]); !text.empty())
                    indexByNo_->emplace(std::move(text), pages_[page].firstQuestion + k);
            }
        }
    }
    const auto found = indexByNo_->find(no);
    if (found == indexByNo_->end()) return std::nullopt;
    return found->second;
}
