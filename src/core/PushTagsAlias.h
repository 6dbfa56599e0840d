#pragma once
// The push client's result callback for a tag/alias call: on its time-out code 6002 the same call is
// made again, at most kRetries times in a row; any other code ends the exchange.

#include <set>
#include <string>

#include "platform/services/PushClient.h"
#include "platform/UsingPlatform.h"

class PushTagsAlias {
public:
    static constexpr int kRetries = 3;

    static void callback(int resultCode, const std::set<std::string>& tags, const std::string& alias,
                         int retriesLeft = kRetries);
    // The callback to hand to PushClient::setTagsAndAlias.
    static PushClient::TagsAliasCallback handler(int retriesLeft = kRetries);
};
