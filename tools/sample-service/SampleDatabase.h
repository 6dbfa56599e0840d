#pragma once
// A small owner of one SQLite connection: statements with text parameters, rows as text, and
// transactions. Errors throw std::runtime_error with SQLite's message. Not thread-safe: the store
// serialises access.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "SampleBlob.h"

struct sqlite3;

class SampleDatabase {
public:
    using Row = std::vector<std::optional<std::string>>;  // nullopt for SQL NULL

    // The write-ahead log is cut back to this size whenever it starts again from its beginning; a write
    // larger than this is followed by checkpoint() by its writer, so that the log does not keep its room.
    static constexpr std::size_t kLogLimitBytes = std::size_t{4} * 1024 * 1024;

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

    // Compacts the file (VACUUM) when more than a quarter of its pages are free, as a migration leaves it
    // (one stopped before its compaction included), then empties the write-ahead log. True when it
    // compacted.
    bool compactIfSparse();
    // Copies the write-ahead log into the file and truncates the log to nothing; false when a reader kept
    // it from finishing, which leaves the log for a later checkpoint.
    bool checkpoint();

    void begin() { execute("BEGIN IMMEDIATE"); }
    void commit() { execute("COMMIT"); }
    void rollback();

private:
    [[noreturn]] void fail(const std::string& what) const;

    sqlite3* db_ = nullptr;
};
