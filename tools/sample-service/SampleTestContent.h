#pragma once
// The timed tests of the sample service: their tables and their content, written for this stand-in. The
// tests tab lists chapter tests (one category a chapter) and a mock exam with its intro picture. Every
// chapter of the open exams has questions of its own in up to four groups (single choice, multiple
// choice, true/false, and questions on a shared material); a chapter test is its chapter's questions, a
// mock exam its subject's (100 marks for 初级会计实务). Test questions live in their own table, apart
// from the practice bank.

class SampleDatabase;

class SampleTestContent {
public:
    // Creates the missing tables and seeds the content into empty ones; existing data is kept.
    static void createAndSeed(SampleDatabase& db);
};
