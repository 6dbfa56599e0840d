#pragma once
// A realistic suite reply for measuring: 20 groups of 50 questions, each with a Chinese stem, four
// options, an analysis, key points and a note, about 5 MB of JSON. Deterministic.

#include <string>

class SuiteReplyGenerator {
public:
    static std::string json(int groups = 20, int questionsPerGroup = 50);
};
