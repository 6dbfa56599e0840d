#pragma once
// Objects that older versions of the service kept as Base64 text (a `body` TEXT column), moved at start-up
// into the BLOB column they are kept in now (SampleObjectRows), every one with its bucket, key and content
// type; then the file is compacted, for the text took a third more room than the bytes. All of it in one
// transaction: a text that does not decode stops the service's start with the table as it was.

class SampleDatabase;

class SampleObjectMigration {
public:
    // Moves the objects when the table is still the older one; does nothing otherwise.
    static void fromBase64(SampleDatabase& db);
};
