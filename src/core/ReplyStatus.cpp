/*
 * Reads a start-up reply's status and gives back its data only on success and only when that data
 * is a dictionary.
 */
#include "core/ReplyStatus.h"

namespace {

Value dictionaryOrMissing(const Value& data) { return data.isDictionary() ? data : Value(); }

}  // namespace

Value ReplyStatus::updatedData(const Value& reply) {
    const Value status = reply["status"];
    // A status that is not text, such as true, never counts as updated.
    if (!status.isText() || status.string() != "updated") return Value();
    return dictionaryOrMissing(reply["data"]);
}

Value ReplyStatus::trueData(const Value& reply) {
    if (!reply["status"].boolValue()) return Value();
    return dictionaryOrMissing(reply["data"]);
}
