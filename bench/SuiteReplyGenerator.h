#pragma once
// A realistic suite reply for measuring: 20 groups of 50 questions, each with a Chinese stem, four
// options, an analysis, key points and a note, about 5 MB of JSON. Deterministic.

#include <string>

class SuiteReplyGenerator {
public:
    static std::string json(int groups = 20, int questionsPerGroup = 50);
};

// A suite reply shaped like the sample service's: short stems, options and analyses, the author block,
// key points and notes of every question, some questions under a shared material. About 4.9 MB of
// JSON in about 264 000 values (19 bytes a value), where building the tree costs more than reading the
// text. Deterministic.
std::string suiteShapedReplyJson();
