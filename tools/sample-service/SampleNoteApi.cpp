/*
 * Sends each notes call to the account's SampleNoteStore. SampleForAccount::answer is given the
 * store and the request fields, and it runs the lambda with the account it resolves. Each field is
 * passed on as raw text, and the store does all the parsing and refusing.
 */
#include "SampleNoteApi.h"

#include "SampleForAccount.h"
#include "SampleReply.h"
#include "SampleStore.h"

using SampleReply::text;

Value SampleNoteApi::getUserNote(const Fields& fields) {
    return SampleForAccount::answer(store_, fields, [&](const std::string& account) {
        return store_.notes().userNotes(account, text(fields, "last_id"));
    });
}

Value SampleNoteApi::getQuestionNote(const Fields& fields) {
    // Other users' notes do not depend on the account, so the lambda ignores it, but the call
    // still goes through SampleForAccount::answer like the others.
    return SampleForAccount::answer(store_, fields, [&](const std::string&) {
        return store_.notes().questionNotes(text(fields, "qid"), text(fields, "last_id"), store_.rootPath());
    });
}

Value SampleNoteApi::getNoteInfo(const Fields& fields) {
    return SampleForAccount::answer(store_, fields, [&](const std::string& account) {
        return store_.notes().noteInfo(account, text(fields, "qid"), store_.rootPath());
    });
}

Value SampleNoteApi::editUserNote(const Fields& fields) {
    return SampleForAccount::answer(store_, fields, [&](const std::string& account) {
        return store_.notes().editNote(account, text(fields, "qid"), text(fields, "content"), store_.rootPath());
    });
}

Value SampleNoteApi::createErrorCorrection(const Fields& fields) {
    return SampleForAccount::answer(store_, fields, [&](const std::string& account) {
        store_.notes().createCorrection(account, text(fields, "qid"), text(fields, "content"), text(fields, "type"));
        // An error report has nothing to give back, so its data is an empty dictionary.
        return Value::dictionary();
    });
}
