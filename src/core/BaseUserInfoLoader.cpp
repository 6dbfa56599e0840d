/*
 * Posts get_user_baseinfo with no parameters. A reply from which ReplyStatus::trueData gets data
 * is written to its file, set as the shared baseUserInfo, has each logo image prefetched, and then
 * goes to loaded. Other replies go to refused, and transport failures go straight to failed.
 */
#include "core/BaseUserInfoLoader.h"

#include "core/AFClient.h"
#include "core/AppUtils.h"
#include "core/ReplyStatus.h"

void BaseUserInfoLoader::loadBaseUserInfo(Loaded loaded, Refused refused, Failed failed,
                                          const std::shared_ptr<View>& hudView) {
    AFClient::POST_Path(
        AppUtils::getApiPath(kFunction), Value(), hudView,
        [loaded = std::move(loaded), refused = std::move(refused)](const Value& reply, const std::string&) {
            const Value data = ReplyStatus::trueData(reply);
            if (!data.exists()) {
                if (refused) refused(reply);
                return;
            }
            AppUtils::setConfigure(kFile, data);
            AppUtils::sharedAppUtils().setBaseUserInfo(data);
            const Value logos = data["about_us"]["logos"];  // bound here: items() refers into it
            for (const Value& logo : logos.items()) AppUtils::downImageWithStringRul(logo["img"]);
            if (loaded) loaded(data);
        },
        std::move(failed));
}
