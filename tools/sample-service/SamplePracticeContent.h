#pragma once
// The sample question bank, written for this stand-in: three to four questions per knowledge point of the
// sample exam structure (single choice, multiple choice, true/false, and true/false without the don't-know
// row), one shared material per chapter with two or three questions, analyses by two authors, a few notes
// of other users, and three question-suite papers in two projects. Seeded once, into empty tables.

#include <string>

class SampleDatabase;

class SamplePracticeContent {
public:
    static bool isSeeded(SampleDatabase& db);
    static void seed(SampleDatabase& db);
};
