#pragma once
// Objects that older versions of the service kept as Base64 text (a `body` TEXT column), moved at start-up
// into the BLOB column they are kept in now (SampleObjectRows), every one with its bucket, key and content
// type, in one transaction: a start stopped before its commit leaves the older table for the next start.
// A text that does not decode is named on standard error and left out; the service starts with the rest.
// The file is not compacted here: the start compacts whatever file is left sparse, by this or by a
// migration stopped before its compaction (SampleDatabase::compactIfSparse).

class SampleDatabase;

class SampleObjectMigration {
public:
    // Moves the objects when the table is still the older one; does nothing otherwise.
    static void fromBase64(SampleDatabase& db);
};
