/*
 * Supplies the share screen's data without any views. The static helpers build the target list for
 * the installed messenger apps, the separator rectangles of a row, and the kit defaults written
 * for each platform key. An instance keeps only the share record taken from the user record, which
 * text and urlResource read from.
 */
#include "home/ShareModel.h"

#include "platform/services/ShareResponse.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kImageKind = "image";

}  // namespace

// WeChat's pair comes before QQ's pair and the last three are always added, so the list holds 3, 5
// or 7 entries, and the rows follow this order.
std::vector<ShareModel::Target> ShareModel::targets(bool weChatInstalled, bool qqInstalled) {
    std::vector<Target> list;
    if (weChatInstalled) {
        list.push_back({"微信", "wxsession", "shareicon1"});
        list.push_back({"朋友圈", "wxtimeline", "shareicon2"});
    }
    if (qqInstalled) {
        list.push_back({"QQ", "qq", "shareicon3"});
        list.push_back({"QQ空间", "qzone", "shareicon4"});
    }
    list.push_back({"腾讯微博", "tencent", "shareicon5"});
    list.push_back({"新浪", "sina", "shareicon6"});
    list.push_back({"邮件", "email", "shareicon7"});
    return list;
}

std::vector<Rect> ShareModel::lines(std::size_t row, std::size_t count, double width) {
    std::vector<Rect> list;
    const double bottom = kRowHeight - 0.5;
    // Only row 0 gets a top line. On a 320-wide table, row 2 of 5 gets just {17, 49.5, 320, 0.5},
    // while row 4 of 5 gets {0, 49.5, 320, 0.5}.
    if (row == 0) list.emplace_back(0, 0, width, 0.5);
    // The last row's line runs across; the others start under the names.
    list.emplace_back(row + 1 == count ? 0 : 17, bottom, width, 0.5);
    return list;
}

ShareModel::ShareModel(const Value& userInfo) {
    const Value app = userInfo["share_type"]["app"];
    contentDic_ = app.isDictionary() ? app : Value::dictionary();
}

std::string ShareModel::text(const char* key) const {
    const Value value = contentDic_[key];
    return value.shownText();
}

void ShareModel::setShareTitle(ShareDefaults& defaults, const std::string& title, const std::string& link,
                               const std::string& image) {
    // A blank image gives an empty URL instead of passing the blank text through.
    defaults.resource = ShareUrlResource{kImageKind, Value(image).isBlank() ? std::string() : image};
    defaults.shareTitle = title;
    for (const char* platform : {"qq", "qzone", "wxsession", "wxtimeline"}) {
        defaults.titles[platform] = title;
        defaults.links[platform] = link;
    }
    // email and tencent get the title but no link, and sina gets no entry here.
    for (const char* platform : {"email", "tencent"}) defaults.titles[platform] = title;
}

ShareUrlResource ShareModel::urlResource() const { return ShareUrlResource{kImageKind, text("share_img")}; }

bool ShareModel::isSuccess(int responseCode) { return responseCode == ShareResponse::kSuccess; }
