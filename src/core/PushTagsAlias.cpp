/*
 * Retries a push tag/alias call on time-out by sending it again with a fresh handler that carries
 * one retry fewer.
 */
#include "core/PushTagsAlias.h"

void PushTagsAlias::callback(int resultCode, const std::set<std::string>& tags, const std::string& alias,
                             int retriesLeft) {
    // Any other code, or no retries left, ends it: starting from kRetries, at most three resends
    // follow.
    if (resultCode != PushClient::kResultTimedOut || retriesLeft <= 0) return;
    PushClient::shared().setTagsAndAlias(tags, alias, handler(retriesLeft - 1));
}

PushClient::TagsAliasCallback PushTagsAlias::handler(int retriesLeft) {
    return [retriesLeft](int resultCode, const std::set<std::string>& tags, const std::string& alias) {
        callback(resultCode, tags, alias, retriesLeft);
    };
}
