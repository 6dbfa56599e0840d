/*
 * Stores object bodies as BLOBs. put reserves a zero-filled blob of the final size and fills it
 * piece by piece through an incremental blob handle, and read copies a range back out by row id.
 * find and totalBytes measure sizes with SQL length, so no body is loaded just to size it.
 */
#include "SampleObjectRows.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "SampleDatabase.h"

namespace {

constexpr const char* kTable = "objects";
constexpr const char* kBytes = "bytes";

// A NULL result, as SUM gives over an empty table, counts as 0.
std::size_t count(const std::optional<std::string>& text) { return text ? std::stoull(*text) : 0; }

}  // namespace

void SampleObjectRows::create(SampleDatabase& db) {
    db.execute("CREATE TABLE IF NOT EXISTS objects (id INTEGER PRIMARY KEY AUTOINCREMENT, bucket TEXT NOT NULL, "
               "key TEXT NOT NULL, content_type TEXT NOT NULL, bytes BLOB NOT NULL, UNIQUE (bucket, key))");
}

std::optional<SampleObjectRows::Found> SampleObjectRows::find(SampleDatabase& db, const std::string& bucket,
                                                              const std::string& key) {
    const auto rows =
        db.query("SELECT id, content_type, length(bytes) FROM objects WHERE bucket = ? AND key = ?", {bucket, key});
    if (rows.empty()) return std::nullopt;
    return Found{std::stoll(rows[0][0].value_or("0")), rows[0][1].value_or(""), count(rows[0][2])};
}

void SampleObjectRows::put(SampleDatabase& db, const std::string& bucket, const std::string& key,
                           const std::string& contentType, std::size_t size, const Source& source) {
    // A new row, so a new id: a download of the object it replaces stops rather than mixing the two.
    db.run("DELETE FROM objects WHERE bucket = ? AND key = ?", {bucket, key});
    db.run("INSERT INTO objects (bucket, key, content_type, bytes) VALUES (?, ?, ?, zeroblob(CAST(? AS INTEGER)))",
           {bucket, key, contentType, std::to_string(size)});
    // The blob is opened for writing by the new row's id. The zeroblob already has the full size,
    // so the writes never grow it.
    auto blob = db.openBlob(kTable, kBytes, db.lastInsertRowId(), true);
    if (!blob) throw std::runtime_error("database: the new object's bytes cannot be written");
    // One buffer of at most kPiece bytes is reused for every piece: 150 KiB arrive as 64, 64 and
    // 22 KiB, and a size of 0 writes nothing.
    std::vector<char> piece(std::min(size, kPiece));
    for (std::size_t offset = 0; offset < size;) {
        const std::size_t length = std::min(kPiece, size - offset);
        if (!source(piece.data(), length)) throw std::runtime_error("the object's bytes did not all come");
        blob->write(offset, piece.data(), length);
        offset += length;
    }
}

bool SampleObjectRows::read(SampleDatabase& db, long long id, std::size_t offset, char* into, std::size_t size) {
    const auto blob = db.openBlob(kTable, kBytes, id, false);
    // A deleted row's id no longer opens, which is how a replaced object shows up. A range past
    // the blob's end is refused as well.
    if (!blob || offset + size > blob->size()) return false;
    blob->read(offset, into, size);
    return true;
}

std::size_t SampleObjectRows::totalBytes(SampleDatabase& db) {
    return count(db.queryValue("SELECT SUM(length(bytes)) FROM objects"));
}

SampleObjectRows::Source SampleObjectRows::sourceOf(std::string_view bytes) {
    auto offset = std::make_shared<std::size_t>(0);
    // The offset is shared, so copies of the source go on from one position, and bytes must
    // outlive it. From 10 bytes, a first request of 6 succeeds and a second of 6 fails.
    return [bytes, offset](char* into, std::size_t size) {
        if (size > bytes.size() - *offset) return false;
        std::memcpy(into, bytes.data() + *offset, size);
        *offset += size;
        return true;
    };
}
