#include "account/PersonalCentreRows.h"

#include <algorithm>

#include "account/AccountViews.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/UsingPlatform.h"

using AccountViews::serverText;

PersonalCentreRows::PersonalCentreRows(Value record) : record_(std::move(record)) {
    sections_ = {
        {{kDetails, "icon1"}},
        {{kWrongs, "icon9"}, {kCollect, "icon10"}, {kNotes, "icon11"}},
        {{kCity, "icon2"}, {kExam, "icon3"}, {kExamDate, "icon4"}, {kSubject, "icon5"}},
        {{kShare, "icon7"}, {kFeedback, "icon8"}, {kAbout, "icon6"}},
        {{isGuest() ? kComplete : kLogout, ""}},
    };
}

bool PersonalCentreRows::isGuest() const { return record_["bool"].boolValue(); }

std::string PersonalCentreRows::value(const std::string& title) const {
    if (title == kDetails) return serverText(record_["nickname"]);
    if (title == kWrongs) return serverText(record_["user_wrongs"]) + "道";
    if (title == kCollect) return serverText(record_["user_collect"]) + "道";
    if (title == kNotes) return serverText(record_["user_note"]) + "条";
    if (title == kCity) return serverText(record_["city_name"]);
    if (title == kExam) return serverText(record_["exam_name"]);
    if (title == kExamDate) return examDateText(record_["exam_schedule"]);
    if (title == kSubject) return serverText(record_["subject_name"]);
    return "";
}

double PersonalCentreRows::footerHeight(int section) const {
    return section == kLastSection && isGuest() ? kGuestFooterHeight : kFooterHeight;
}

std::string PersonalCentreRows::examDateText(const Value& schedule) {
    if (schedule.isBlank()) return "";
    const std::optional<double> day = DateFormatter("yyyy/MM/dd").parse(schedule.text());
    return day ? DateFormatter::format("yyyy年MM月dd日", *day) : std::string();
}

double PersonalCentreRows::experienceWidth(const Value& rate, double trackWidth) {
    const double width = trackWidth * rate.doubleValue() / 100;
    return width > 0 ? std::min(width, trackWidth) : 0;  // NaN too
}

std::optional<std::string> PersonalCentreRows::guidesBadge(const Value& record) {
    const Value newMsg = record["new_msg"];
    if (newMsg.intValue() > 0) return serverText(newMsg);
    return std::nullopt;
}
