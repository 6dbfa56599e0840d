#pragma once
// What the recommend screen offers and gives the sharing kit, without views: the sharing targets by
// the messenger apps installed (WeChat friends and Moments, QQ and Qzone, then the three always there),
// the separator lines of each target row, the kit's default message settings from the share record
// (`share_type` -> `app` of the user base information), and the success rule (200 only).

#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/services/ShareDefaults.h"
#include "platform/services/ShareUrlResource.h"
#include "platform/UsingPlatform.h"

class ShareModel {
public:
    static constexpr const char* kSuccessText = "分享成功";
    static constexpr double kRowHeight = 50;

    struct Target {
        std::string name;
        std::string key;
        std::string icon;
    };

    // The targets in their fixed order, for the messenger apps installed.
    static std::vector<Target> targets(bool weChatInstalled, bool qqInstalled);
    // The separator lines of target row `row` of `count`, on a row `width` wide.
    static std::vector<Rect> lines(std::size_t row, std::size_t count, double width);

    // The share record; anything but a dictionary reads as an empty one.
    explicit ShareModel(const Value& userInfo);
    const Value& contentDic() const { return contentDic_; }
    // contentDic's text under `key`, "" when blank.
    std::string text(const char* key) const;

    // The kit's defaults for a message titled `title` linking `link` with the picture `image`.
    static void setShareTitle(ShareDefaults& defaults, const std::string& title, const std::string& link,
                              const std::string& image);
    // The URL resource posted with each message: the share picture.
    ShareUrlResource urlResource() const;

    static bool isSuccess(int responseCode);

private:
    Value contentDic_;
};
