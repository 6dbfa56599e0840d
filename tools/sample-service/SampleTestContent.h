#pragma once
// The timed tests of the sample service: their tables and their content, written for this stand-in. The
// tests tab lists chapter tests (one category a chapter) and a mock exam with its intro picture; every
// test is one paper of four groups (single choice, multiple choice, true/false, and questions on a shared
// material), 100 marks in all. Test questions live in their own table, apart from the practice bank.

class SampleDatabase;

class SampleTestContent {
public:
    // Creates the missing tables and seeds the content into empty ones; existing data is kept.
    static void createAndSeed(SampleDatabase& db);
};
