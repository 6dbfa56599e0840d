/*
 * Builds five fixed sections of row titles and icons from a record, choosing completion or logout
 * for the last one by whether the record is a guest's. Each row's text is derived from the
 * record's fields. Static helpers format the exam date, keep the experience fill on its track and
 * read the guides badge.
 */
#include "account/PersonalCentreRows.h"

#include <algorithm>

#include "core/RecordStore.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/UsingPlatform.h"

PersonalCentreRows::PersonalCentreRows(Value record) : record_(std::move(record)) {
    sections_ = {
        {{kDetails, "icon1"}},
        {{kWrongs, "icon9"}, {kCollect, "icon10"}, {kNotes, "icon11"}},
        {{kCity, "icon2"}, {kExam, "icon3"}, {kExamDate, "icon4"}, {kSubject, "icon5"}},
        {{kShare, "icon7"}, {kFeedback, "icon8"}, {kAbout, "icon6"}},
        {{RecordStore::isGuest(record_) ? kComplete : kLogout, ""}},
    };
}

std::string PersonalCentreRows::value(const std::string& title) const {
    if (title == kDetails) return record_["nickname"].serverText();
    // Counts get their unit: 12 wrong questions show as 12道.
    if (title == kWrongs) return record_["user_wrongs"].serverText() + "道";
    if (title == kCollect) return record_["user_collect"].serverText() + "道";
    if (title == kNotes) return record_["user_note"].serverText() + "条";
    if (title == kCity) return record_["city_name"].serverText();
    if (title == kExam) return record_["exam_name"].serverText();
    if (title == kExamDate) return examDateText(record_["exam_schedule"]);
    if (title == kSubject) return record_["subject_name"].serverText();
    // Share, feedback, about and the last section's row show no value.
    return "";
}

double PersonalCentreRows::footerHeight(int section) const {
    // Only section 4, and only for a guest, gets the 60 footer. Every other case gets 20.
    return section == kLastSection && RecordStore::isGuest(record_) ? kGuestFooterHeight : kFooterHeight;
}

std::string PersonalCentreRows::examDateText(const Value& schedule) {
    if (schedule.isBlank()) return "";
    const std::optional<double> day = DateFormatter("yyyy/MM/dd").parse(schedule.text());
    // A schedule that does not parse as yyyy/MM/dd gives empty text.
    return day ? DateFormatter::format("yyyy年MM月dd日", *day) : std::string();
}

double PersonalCentreRows::experienceWidth(const Value& rate, double trackWidth) {
    // A rate of 45 on a 200 track gives 90. A rate of 150 gives 300, which is clamped to 200. A
    // negative rate or NaN gives 0.
    const double width = trackWidth * rate.doubleValue() / 100;
    return width > 0 ? std::min(width, trackWidth) : 0;  // NaN too
}

std::optional<std::string> PersonalCentreRows::guidesBadge(const Value& record) {
    const Value newMsg = record["new_msg"];
    // A new_msg of 0 or below gives none, leaving the badge as it is. A new_msg of 3 gives "3".
    if (newMsg.intValue() > 0) return newMsg.serverText();
    return std::nullopt;
}
