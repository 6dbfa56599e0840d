/*
 * Sends the template request and then fetches its images ahead. The reply's record is stored
 * first. The image list is then read back from the store rather than taken from the reply, so the
 * downloads follow the record as it is held.
 */
#include "core/IntroTemplatesFetch.h"

#include "core/ApiCall.h"
#include "core/AppUtils.h"
#include "core/DeviceFacts.h"
#include "core/RecordStore.h"
#include "core/StoredVersion.h"

void IntroTemplatesFetch::getIntropageTemplates() {
    const Value params =
        Value::dictionary({{"mobile_model", DeviceFacts::model()}, {"updatetime", StoredVersion::read(kVersionKey)}});
    // Any other outcome is ignored: no banner, no notification.
    ApiCall(kFunction, params).rule(ApiCall::Rule::Updated).silently().send([](const Value& data) {
        StoredVersion::storeRecord(RecordStore::kIntropage, kVersionKey, data);
        // getNeedDownloadImageArray reads RecordStore's held record, so this step depends on
        // storeRecord having put the new data there just before.
        downloadImagesWithArray(getNeedDownloadImageArray());
    });
}

std::vector<std::string> IntroTemplatesFetch::getNeedDownloadImageArray() {
    std::vector<std::string> urls;
    const Value stored = RecordStore::shared().held(RecordStore::kIntropage);
    const Value templates = stored["intropage_templates"];
    for (const Value& entry : templates.items()) {
        const Value pages = entry["pages"];
        for (const Value& page : pages.items()) {
            const Value image = page["img"];
            // Blank img values are skipped, but repeats are not: a picture used by two pages is
            // passed to the download twice.
            if (!image.isBlank()) urls.push_back(image.text());
        }
    }
    return urls;
}

void IntroTemplatesFetch::downloadImagesWithArray(const std::vector<std::string>& urls) {
    for (const std::string& url : urls) AppUtils::downImageWithStringRul(url);
}
