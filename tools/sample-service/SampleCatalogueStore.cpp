/*
 * Answers the two catalogue requests from the shared database while holding the mutex given at
 * construction. projectInfo checks the project id and looks up its expiry, then hands the figures
 * to SampleProjectFigures. exerciseStructure builds practice statistics from the account's answer
 * history and cuts the subject's point tree down to the points with wrong questions. Each call
 * builds its own question bank and history.
 */
#include "SampleCatalogueStore.h"

#include <optional>

#include "SampleAnswerHistory.h"
#include "SampleDatabase.h"
#include "SamplePracticeStats.h"
#include "SamplePracticeStore.h"
#include "SampleProjectFigures.h"
#include "SampleQuestionBank.h"
#include "SampleRefusal.h"

namespace {

constexpr const char* kNoProject = "项目不存在";
constexpr const char* kAssessment = "从本科目的每个考点各抽一道题，看看你对整门课的掌握程度，做完可查看评估报告。";
constexpr const char* kAssessmentButton = "开始评估";
constexpr const char* kWrongPoints = "下面是你做错过题目的考点：点考点名称巩固它的错题，点右侧箭头查看下级考点。";
constexpr const char* kNoWrongPoints = "你还没有错题。先去专项练习做几组题，做错的题会按考点汇总到这里。";

// The points below `parent` whose statistics count wrong questions, each with its own below it.
Value wrongPoints(const SampleQuestionBank& bank, const SamplePracticeStats& stats, long long parent,
                  const std::string& subject) {
    // A point whose statistics show no wrong questions is skipped along with its subtree. wro_r is
    // copied from the statistics unchanged.
    Value points = Value::array();
    for (const SampleQuestionBank::Point* point : bank.children(parent, subject)) {
        const Value figures = stats.entry(point->id);
        if (figures["wro_t"].intValue() <= 0) continue;
        Value node = Value::dictionary({{"id", point->id}, {"name", point->n}, {"wro_r", figures["wro_r"]}});
        if (const Value below = wrongPoints(bank, stats, point->id, subject); below.count() > 0)
            node.set("points", below);
        points.append(node);
    }
    return points;
}

}  // namespace

Value SampleCatalogueStore::projectInfo(const std::string& account, const std::string& projectId) {
    std::lock_guard lock(mutex_);
    // Accepts only 1 to 15 decimal digits, which keeps the later std::stoll within range. An empty
    // or non-digit id gets the same refusal as an unknown project.
    if (projectId.empty() || projectId.size() > 15 || projectId.find_first_not_of("0123456789") != std::string::npos)
        throw SampleRefusal(kNoProject);
    const std::optional<std::string> expiry =
        db_.queryValue("SELECT expiry FROM adv_projects WHERE id = ?", {projectId});
    // A well-formed id with no project row is refused with the same message.
    if (!expiry) throw SampleRefusal(kNoProject);
    const SampleQuestionBank bank(db_);
    const SampleAnswerHistory history(db_, account);
    return SampleProjectFigures(bank, history).info(std::stoll(projectId), *expiry);
}

Value SampleCatalogueStore::exerciseStructure(const std::string& account) {
    std::lock_guard lock(mutex_);
    const SampleQuestionBank bank(db_);
    const SampleAnswerHistory history(db_, account);
    const SamplePracticeStats stats(bank, history);
    // The subject comes from SamplePracticeStore::subjectOf over the bank's subjects, which is how
    // the book figures choose it too.
    const Value points = wrongPoints(bank, stats, 0, SamplePracticeStore::subjectOf(db_, account, bank.subjects()));
    // has_ct and the description shown both depend on whether any point survived the cut.
    const bool hasWrong = points.count() > 0;
    return Value::dictionary(
        {{"pglx", Value::dictionary({{"desc", kAssessment}, {"btn_text_enable", kAssessmentButton}})},
         {"ctgg",
          Value::dictionary(
              {{"has_ct", hasWrong}, {"no_ct_desc", hasWrong ? kWrongPoints : kNoWrongPoints}, {"points", points}})}});
}
