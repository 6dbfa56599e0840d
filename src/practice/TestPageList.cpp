#include "practice/TestPageList.h"

#include "practice/QuestionLookups.h"
#include "practice/SuiteReply.h"

TestPageList::TestPageList(const SuiteReply& suite, QuestionLookups& lookups) {
    long long infoCount = 0;
    long long materialCount = 0;
    for (std::size_t g = 0; g < suite.groupCount(); ++g) {
        // A group that shows no question (no `infos`, an empty list, materials without questions) is left
        // out: no intro page, no place on the answer sheet or in the report.
        if (suite.questionsOfGroup(g).count() == 0) continue;
        const Value group = suite.group(g);
        const std::string groupKey = std::to_string(groups_.count());
        groups_.append(group);
        Value intro = Value::dictionary({{"is_intr", true}, {"title", group["title"]}, {"desc", group["desc"]}});
        tmArray_.append(intro);
        pageQuestions_.emplace_back(questArray_.count(), 0);
        groupIntroDic_.set(groupKey, intro);

        Value groupQuestions = Value::array();
        for (const Value infos = suite.infos(g); const Value& info : infos.items()) {
            const bool material = info["info_status"].boolValue();
            const long long page = static_cast<long long>(tmArray_.count());
            const long long clIndex = material ? materialCount++ : -1;
            tmArray_.append(info);
            const Value shown = SuiteReply::questionsOfInfo(info);
            pageQuestions_.emplace_back(questArray_.count(), shown.count());
            for (std::size_t k = 0; k < shown.count(); ++k) {
                // Annotated on a copy of the question's own entries: the suite's dictionary stays as sent.
                Value annotated = shown[k].isDictionary() ? SuiteReply::copyOf(shown[k]) : shown[k].deepCopy();
                annotated.set("question_no", static_cast<long long>(k));
                annotated.set("info_no", page);
                annotated.set("ana_info_no", infoCount);
                annotated.set("no_g", static_cast<long long>(questArray_.count()));
                annotated.set("cl_index", clIndex);
                const std::string no = noText(annotated);
                // The first question of a number is the one it names; a repeated number reaches nothing more.
                if (!no.empty()) indexByNo_.emplace(no, questArray_.count());
                questArray_.append(annotated);
                groupQuestions.append(annotated);
                lookups.fillFromQuestion(annotated);
            }
            ++infoCount;
        }
        groupQuestDic_.set(groupKey, groupQuestions);
    }
}

bool TestPageList::isIntroPage(std::size_t page) const { return tmArray_[page]["is_intr"].boolValue(); }

bool TestPageList::isMaterialPage(std::size_t page) const {
    return !isIntroPage(page) && tmArray_[page]["info_status"].boolValue();
}

bool TestPageList::isPlainPage(std::size_t page) const {
    return page < pageCount() && !isIntroPage(page) && !isMaterialPage(page);
}

Value TestPageList::questionsOfPage(std::size_t page) const {
    Value result = Value::array();
    if (page >= pageCount() || isIntroPage(page)) return result;
    const auto [first, count] = pageQuestions_[page];
    for (std::size_t k = 0; k < count; ++k) result.append(questArray_[first + k]);
    return result;
}

Value TestPageList::question(std::string_view no) const {
    const auto index = indexOf(no);
    return index ? questArray_[*index] : Value();
}

Value TestPageList::questionAfter(std::string_view no) const {
    const auto index = indexOf(no);
    return index ? questArray_[*index + 1] : Value();
}

std::string TestPageList::lastNo() const {
    return questArray_.count() == 0 ? std::string() : noText(questArray_[questArray_.count() - 1]);
}

std::string TestPageList::noText(const Value& question) { return question["no"].serverText(); }

std::optional<std::size_t> TestPageList::indexOf(std::string_view no) const {
    const auto found = indexByNo_.find(no);
    if (found == indexByNo_.end()) return std::nullopt;
    return found->second;
}
