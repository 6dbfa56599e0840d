/*
 * Wraps one SQLite connection. The constructor opens it and turns on foreign keys and a
 * write-ahead log. execute runs SQL without parameters, and query prepares one statement, binds
 * each parameter as text or NULL, and collects every row as strings. run, queryValue and the
 * transaction calls all go through these two, and each SQLite failure becomes a std::runtime_error
 * carrying SQLite's message. compactIfSparse and checkpoint keep the file and its log small after
 * large changes.
 */
#include "SampleDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

// Finalises a prepared statement whatever way the scope is left.
class Statement {
public:
    // A failed prepare leaves the handle null, which query turns into an exception; finalising a
    // null handle does nothing.
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
            statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

SampleDatabase::SampleDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still hand back a handle, and that handle must be closed; only a null
        // one means memory ran out.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    // Waits up to five seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    try {
        execute("PRAGMA foreign_keys = ON");
        // One writer, small changes: a write-ahead log with fewer syncs is durable enough for sample data.
        execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = " +
                std::to_string(kLogLimitBytes));
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SampleDatabase::~SampleDatabase() { sqlite3_close(db_); }

void SampleDatabase::execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database: " + message);
    }
}

// The rows are read and dropped, so a statement that returns rows still runs to completion.
void SampleDatabase::run(const std::string& sql, const std::vector<std::optional<std::string>>& parameters) {
    query(sql, parameters);
}

std::vector<SampleDatabase::Row> SampleDatabase::query(const std::string& sql,
                                                       const std::vector<std::optional<std::string>>& parameters) {
    Statement statement(db_, sql);
    if (!statement.get()) fail("prepare");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // SQLite numbers parameters from 1, so the first element binds the first "?";
        // SQLITE_TRANSIENT has SQLite copy the text before the vector can go away.
        const int index = static_cast<int>(i) + 1;
        const int result = parameters[i] ? sqlite3_bind_text(statement.get(), index, parameters[i]->data(),
                                                             static_cast<int>(parameters[i]->size()), SQLITE_TRANSIENT)
                                         : sqlite3_bind_null(statement.get(), index);
        if (result != SQLITE_OK) fail("bind");
    }

    std::vector<Row> rows;
    for (;;) {
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) fail("step");
        Row row;
        const int columns = sqlite3_column_count(statement.get());
        for (int column = 0; column < columns; ++column) {
            // NULL is told apart from an empty string by the column's type; any other type, a
            // number included, is read as its text form.
            if (sqlite3_column_type(statement.get(), column) == SQLITE_NULL) {
                row.emplace_back(std::nullopt);
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column));
            // The byte count is taken after the text call so that it measures the converted text;
            // building the string from that count keeps embedded NULs.
            const int size = sqlite3_column_bytes(statement.get(), column);
            row.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(size)));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::string> SampleDatabase::queryValue(const std::string& sql,
                                                      const std::vector<std::optional<std::string>>& parameters) {
    const std::vector<Row> rows = query(sql, parameters);
    // No rows or no columns yields nothing, and so does a NULL first value, since that cell is
    // already nullopt.
    if (rows.empty() || rows.front().empty()) return std::nullopt;
    return rows.front().front();
}

long long SampleDatabase::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

std::optional<SampleBlob> SampleDatabase::openBlob(const char* table, const char* column, long long row,
                                                   bool writable) {
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db_, "main", table, column, row, writable ? 1 : 0, &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return std::nullopt;
    }
    return SampleBlob(blob);
}

bool SampleDatabase::compactIfSparse() {
    const auto pages = [this](const char* pragma) { return std::stoll(queryValue(pragma).value_or("0")); };
    const bool sparse = pages("PRAGMA freelist_count") * 4 > pages("PRAGMA page_count");
    if (sparse) execute("VACUUM");
    // The log is emptied whether or not the file was compacted.
    checkpoint();
    return sparse;
}

bool SampleDatabase::checkpoint() {
    // Any result but SQLITE_OK reports false.
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

void SampleDatabase::rollback() {
    try {
        execute("ROLLBACK");
    } catch (const std::runtime_error&) {
        // No transaction was open: nothing to undo.
    }
}

void SampleDatabase::fail(const std::string& what) const {
    // Reads the connection's latest error message, so it must be called right after the failing
    // call.
    throw std::runtime_error("database " + what + ": " + sqlite3_errmsg(db_));
}
