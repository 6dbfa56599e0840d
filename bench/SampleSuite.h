#pragma once
// Suites of long Chinese questions for the benchmarks that page or open them.

#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

// One plain info per question, each with a stem, four options, an analysis in paragraphs by an author with
// an introduction, two key points and a note.
Value sampleQuestionInfos(int questions);

// The data of a practice suite reply (create_exercise_suit): the infos as its one group.
Value samplePracticeSuite(const Value& infos, const std::string& title = "会计基础 专项练习");
