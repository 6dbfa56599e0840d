#pragma once
// The practice tables of the sample service's database: the question bank (materials, questions, their
// authors and other users' notes, the question-suite papers) and each client's suites, answers and
// favourites.

class SampleDatabase;

class SamplePracticeSchema {
public:
    // Creates the tables that are missing; existing data is kept.
    static void create(SampleDatabase& db);
};
