/*
 * Keeps the process's push client. Set-up and registration calls are stored, and each tag/alias
 * call is recorded, then answered on a later main run loop turn with a code chosen at call time.
 */
#include "platform/services/PushClient.h"

#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"

namespace platform {

PushClient& PushClient::shared() { return ProcessObjects::get<PushClient>(); }

void PushClient::registerForRemoteNotificationTypes(int types) {
    registeredTypes_ = types;
    Application::shared().registerForRemoteNotifications(types);
}

void PushClient::setup(const Value& launchOptions, std::string appKey, std::string channel, bool production) {
    launchOptions_ = launchOptions;
    appKey_ = std::move(appKey);
    channel_ = std::move(channel);
    production_ = production;
}

void PushClient::setTagsAndAlias(std::set<std::string> tags, std::string alias, TagsAliasCallback callback) {
    // Recorded before tags and alias are moved into the answer, and recorded even when the client
    // is not set up.
    tagsAliasCalls_.push_back({tags, alias});
    int code = kResultSuccess;
    // Without set-up no scripted code is used up. With the script {6002}, the first set-up call
    // hears 6002 and later ones hear kResultSuccess.
    if (!isSetUp()) code = kResultNotSetUp;
    else if (nextResult_ < scriptedResults_.size()) code = scriptedResults_[nextResult_++];
    RunLoop::main().post([code, tags = std::move(tags), alias = std::move(alias), callback = std::move(callback)] {
        if (callback) callback(code, tags, alias);
    });
}

}  // namespace platform
