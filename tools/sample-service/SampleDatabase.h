#pragma once
// A small owner of one SQLite connection: statements with text parameters, rows as text, and
// transactions. Errors throw std::runtime_error with SQLite's message. Not thread-safe: the store
// serialises access.

#include <optional>
#include <string>
#include <vector>

#include "SampleBlob.h"

struct sqlite3;

class SampleDatabase {
public:
    using Row = std::vector<std::optional<std::string>>;  // nullopt for SQL NULL

    // Opens (creating when missing) the database file; ":memory:" gives a private in-memory one.
    explicit SampleDatabase(const std::string& path);
    ~SampleDatabase();
    SampleDatabase(const SampleDatabase&) = delete;
    SampleDatabase& operator=(const SampleDatabase&) = delete;

    // Runs one or more statements without parameters.
    void execute(const std::string& sql);
    // Runs one statement with its "?" parameters bound in order (nullopt binds NULL).
    void run(const std::string& sql, const std::vector<std::optional<std::string>>& parameters = {});
    std::vector<Row> query(const std::string& sql, const std::vector<std::optional<std::string>>& parameters = {});
    // The first column of the first row, when there is one and it is not NULL.
    std::optional<std::string> queryValue(const std::string& sql,
                                          const std::vector<std::optional<std::string>>& parameters = {});
    long long lastInsertRowId() const;
    // The BLOB in `column` of `table`'s row `row`, for reading or also for writing; nothing when the row
    // is not there.
    std::optional<SampleBlob> openBlob(const char* table, const char* column, long long row, bool writable);

    void begin() { execute("BEGIN IMMEDIATE"); }
    void commit() { execute("COMMIT"); }
    void rollback();

private:
    [[noreturn]] void fail(const std::string& what) const;

    sqlite3* db_ = nullptr;
};
