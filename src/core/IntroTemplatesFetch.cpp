#include "core/IntroTemplatesFetch.h"

#include "core/AFClient.h"
#include "core/AppUtils.h"
#include "core/ReplyStatus.h"
#include "core/StoredVersion.h"

void IntroTemplatesFetch::getIntropageTemplates() {
    const Value params = Value::dictionary(
        {{"mobile_model", AppUtils::getDevices()}, {"updatetime", StoredVersion::read(kVersionKey)}});
    AFClient::POST_Path(
        AppUtils::getApiPath(kFunction), params, nullptr,
        [](const Value& reply, const std::string&) {
            const Value data = ReplyStatus::updatedData(reply);
            if (!data.exists()) return;
            // The version only once its file is there, so a failed write asks again next launch.
            if (AppUtils::setConfigure(kFile, data)) StoredVersion::remember(kVersionKey, data["updated_time"]);
            downloadImagesWithArray(getNeedDownloadImageArray());
        },
        [](const HttpError&) {});
}

std::vector<std::string> IntroTemplatesFetch::getNeedDownloadImageArray() {
    std::vector<std::string> urls;
    const Value stored = AppUtils::getConfigureWithName(kFile);
    const Value templates = stored["intropage_templates"];
    for (const Value& entry : templates.items()) {
        const Value pages = entry["pages"];
        for (const Value& page : pages.items()) {
            const Value image = page["img"];
            if (!image.isBlank()) urls.push_back(image.text());
        }
    }
    return urls;
}

void IntroTemplatesFetch::downloadImagesWithArray(const std::vector<std::string>& urls) {
    for (const std::string& url : urls) AppUtils::downImageWithStringRul(url);
}
