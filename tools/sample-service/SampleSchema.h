#pragma once
// The tables of the sample service's database. Content that names the service's own URLs keeps the
// placeholder "<rootpath>", filled in with the address the service answers on.

class SampleDatabase;

class SampleSchema {
public:
    // Creates the tables that are missing; existing data is kept.
    static void create(SampleDatabase& db);
};
