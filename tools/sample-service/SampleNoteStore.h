#pragma once
// The notes side of the sample service: per account its notes on questions (SampleOwnNotes) and its
// error reports, and the other users' notes of the question bank. Shares the database and the lock of
// SampleStore. Refusals throw SampleRefusal with the text the reply carries.
#include <mutex>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleDatabase;

class SampleNoteStore {
public:
    static constexpr long long kPageSize = 10;

    SampleNoteStore(SampleDatabase& db, std::mutex& mutex) : db_(db), mutex_(mutex) {}

    // Creates the tables of notes and error reports.
    void prepare();

    // get_user_note: {notes, datas, next, last_id}, the notes on questions of the account's subject,
    // newest first, kPageSize a page after the cursor `lastId` ("" for the first page); `datas` counts
    // them all.
    Value userNotes(const std::string& account, const std::string& lastId);
    // get_question_note: other users' notes on a question {notes, next, last_id}, newest first.
    Value questionNotes(const std::string& qid, const std::string& lastId, const std::string& rootPath);
    // get_note_info: {suitdata} of the questions of the noted question's point in one group, with the
    // noted question's page (`infos`) and place in it (`question`).
    Value noteInfo(const std::string& account, const std::string& qid, const std::string& rootPath);
    // edit_user_note: writes the account's note (an empty text removes it) and gives its record.
    Value editNote(const std::string& account, const std::string& qid, const std::string& content,
                   const std::string& rootPath);
    // create_error_correction: `type` is "" or known type keys joined by ",".
    void createCorrection(const std::string& account, const std::string& qid, const std::string& content,
                          const std::string& type);
    // Writes a note without the lock (seeding, inside the store's start-up).
    void writeUnlocked(const std::string& account, long long qid, const std::string& content, long long when);

private:
    long long knownQuestion(const std::string& qid);

    SampleDatabase& db_;
    std::mutex& mutex_;
};
