#include "account/ChooserModel.h"

#include <ctime>

#include "core/AppUtils.h"
#include "core/ClientIdentifier.h"
#include "core/DeviceFacts.h"
#include "core/RecordStore.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/WebViewURL.h"
#include "platform/UsingPlatform.h"

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long long daysFromCivil(long long year, unsigned month, unsigned day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

struct LocalMoment {
    long long day = 0;     // civil day number
    long long second = 0;  // seconds into that day
};

LocalMoment localMoment(double time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm parts{};
    localtime_r(&t, &parts);
    return LocalMoment{daysFromCivil(parts.tm_year + 1900LL, static_cast<unsigned>(parts.tm_mon + 1),
                                     static_cast<unsigned>(parts.tm_mday)),
                       parts.tm_hour * 3600LL + parts.tm_min * 60LL + parts.tm_sec};
}

// The first-launch guide's pictures, in the app's own images.
Value guidePages() { return Value::array({"1", "2", "3", "4"}); }

}  // namespace

std::string ChooserModel::waitingText() {
    return UserDefaults::standard().boolForKey(kGuideKey) ? "精彩即将呈现" : "正在准备数据，请稍后...";
}

ChooserModel::Intro ChooserModel::chooseIntro() {
    if (!UserDefaults::standard().boolForKey(kGuideKey)) return {Intro::Kind::Guide, guidePages()};
    const Value templates = RecordStore::shared().held(RecordStore::kIntropage)["intropage_templates"];
    if (!templates.isArray() || templates.count() == 0) return {};
    const Value chosen = chooseTemplate(templates);
    if (chosen.isMissing()) return {};
    // Counted before the interval test: a launch on which the interval holds the page back still counts.
    if (!countShowing(chosen)) return {};
    if (!intervalHasPassed(chosen)) return {};
    const Value pages = chosen["pages"];
    if (!pages.isArray() || pages.count() == 0) return {};
    UserDefaults::standard().setObject(kLastTimeKey, DeviceFacts::now("yyyy-MM-dd HH:mm:ss"));
    return {Intro::Kind::Scheduled, pages};
}

Value ChooserModel::chooseTemplate(const Value& templates) {
    const std::string today = DeviceFacts::now("yyyy/MM/dd");
    Value chosen;
    for (const Value& candidate : templates.items()) {
        if (candidate["max_times"].intValue() < 1) continue;
        // Without a key its showings cannot be counted; without readable dates there is no window.
        if (candidate["k"].isBlank()) continue;
        const auto sinceStart = getDaysWithToDate(today, candidate["from_date"].serverText(), false);
        const auto sinceEnd = getDaysWithToDate(today, candidate["to_date"].serverText(), false);
        if (!sinceStart || !sinceEnd || *sinceStart < 0 || *sinceEnd > 0) continue;
        if (chosen.isMissing() || candidate["priority"].intValue() > chosen["priority"].intValue()) chosen = candidate;
    }
    return chosen;
}

bool ChooserModel::countShowing(const Value& chosen) {
    RecordStore& store = RecordStore::shared();
    Value counts = store.record(RecordStore::kIntrtimesinfo);  // a copy: changed, then stored
    if (!counts.isDictionary()) counts = Value::dictionary();
    const std::string key = chosen["k"].serverText();
    const Value stored = counts[key];
    if (stored.isBlank()) {
        counts.set(key, 1);
    } else if (stored.intValue() < chosen["max_times"].intValue()) {
        counts.set(key, stored.intValue() + 1);
    } else {
        return false;
    }
    store.set(RecordStore::kIntrtimesinfo, counts);
    return true;
}

bool ChooserModel::intervalHasPassed(const Value& chosen) {
    const auto lasttime = UserDefaults::standard().stringForKey(kLastTimeKey);
    if (!lasttime || Value(*lasttime).isBlank()) return true;
    const auto seconds = getDaysWithToDate(DeviceFacts::now("yyyy-MM-dd HH:mm:ss"), *lasttime, true);
    if (!seconds) return true;  // an unreadable time counts as none
    const long long elapsed = *seconds < 0 ? -*seconds : *seconds;
    return elapsed > chosen["time_interval"].intValue();
}

std::optional<long long> ChooserModel::getDaysWithToDate(const std::string& toDate, const std::string& fromDate,
                                                         bool second) {
    static const DateFormatter kDay("yyyy/MM/dd");
    static const DateFormatter kSecond("yyyy-MM-dd HH:mm:ss");
    const DateFormatter& reader = second ? kSecond : kDay;
    const auto to = reader.parse(toDate);
    const auto from = reader.parse(fromDate);
    if (!to || !from) return std::nullopt;
    const LocalMoment end = localMoment(*to);
    const LocalMoment start = localMoment(*from);
    if (second) return (end.day - start.day) * 86400 + (end.second - start.second);
    long long days = end.day - start.day;
    // Whole days only: a part day does not count.
    if (days > 0 && end.second < start.second) days -= 1;
    if (days < 0 && end.second > start.second) days += 1;
    return days;
}

ChooserModel::Next ChooserModel::loadSucceeded() {
    const int counted = notificationNum_;
    notificationNum_ = counted + 1;
    if (counted < 2) return Next::Wait;

    AppUtils& utils = AppUtils::sharedAppUtils();
    const Value& baseDic = RecordStore::shared().baseData();
    utils.setKAPI_BASE_URL(baseDic["api_rootpath"]);
    utils.setKAPI_METHOD(baseDic["api_functions"]);
    utils.setKAPI_KEY(baseDic["app_key"]);

    // The record as the service sent it this run, whether or not its file could be written.
    const Value& userInfo = RecordStore::shared().userInfo();
    return userInfo["registered"].boolValue() || RecordStore::isGuest(userInfo) ? Next::EnterTabBar : Next::ShowChoices;
}

std::optional<std::string> ChooserModel::bindingPageAddress() {
    const Value matchUrl = RecordStore::shared().baseData()["webview_url"]["match_url"];
    // Without an address there is no page to bind the device with.
    if (matchUrl.isBlank()) return std::nullopt;
    // The address comes from server data: only a web page is loaded.
    const std::string url = WebViewURL::escaped(matchUrl.text() + "?clientcode=" + ClientIdentifier::get());
    if (!WebViewURL::isWebAddress(url)) return std::nullopt;
    return url;
}
