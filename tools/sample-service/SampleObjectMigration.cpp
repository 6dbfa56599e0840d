#include "SampleObjectMigration.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "SampleDatabase.h"
#include "SampleObjectRows.h"
#include "platform/net/Base64.h"
#include "platform/UsingPlatform.h"

namespace {

// Set, the process is killed right after the migration's commit: the tests' way to stop a start there,
// as a kill at that moment would.
constexpr const char* kKillAfterCommit = "QUILLORA_SAMPLE_KILL_AFTER_MIGRATION";

}  // namespace

void SampleObjectMigration::fromBase64(SampleDatabase& db) {
    if (!db.queryValue("SELECT 1 FROM pragma_table_info('objects') WHERE name = 'body'")) return;
    db.begin();
    try {
        db.execute("ALTER TABLE objects RENAME TO objects_base64");
        SampleObjectRows::create(db);
        // One object at a time: all of them together may be far larger than the memory the service takes.
        for (const auto& id : db.query("SELECT rowid FROM objects_base64 ORDER BY rowid")) {
            const auto row =
                db.query("SELECT bucket, key, content_type, body FROM objects_base64 WHERE rowid = ?", {id[0]});
            const std::string bucket = row[0][0].value_or("");
            const std::string key = row[0][1].value_or("");
            const std::optional<std::string> bytes = Base64::decode(row[0][3].value_or(""));
            if (!bytes) {
                std::cerr << "sample-service: the stored object " << bucket << "/" << key
                          << " is not Base64; it is left out\n";
                continue;
            }
            SampleObjectRows::put(db, bucket, key, row[0][2].value_or(""), bytes->size(),
                                  SampleObjectRows::sourceOf(*bytes));
        }
        db.execute("DROP TABLE objects_base64");
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (std::getenv(kKillAfterCommit)) std::raise(SIGKILL);
}
