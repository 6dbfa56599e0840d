#pragma once
// What the personal centre's table shows for a user record: the row titles and icons by section (the
// last section is guest completion for a guest, logout otherwise), each row's value text, the footer of
// the last section, the experience fill and the guides badge. Plain data, so tests read it without views.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

struct PersonalCentreRow {
    std::string title;
    std::string icon;  // bundle image; none on the last section's row
};

class PersonalCentreRows {
public:
    static constexpr const char* kDetails = "个人资料";
    static constexpr const char* kWrongs = "我的错题";
    static constexpr const char* kCollect = "我的收藏";
    static constexpr const char* kNotes = "我的笔记";
    static constexpr const char* kCity = "报考城市";
    static constexpr const char* kExam = "报考学科";
    static constexpr const char* kExamDate = "考试时间";
    static constexpr const char* kSubject = "练习科目";
    static constexpr const char* kShare = "推荐给朋友";
    static constexpr const char* kFeedback = "意见反馈";
    static constexpr const char* kAbout = "关于我们";
    static constexpr const char* kComplete = "完善登录资料";
    static constexpr const char* kLogout = "退出登录";

    static constexpr int kLastSection = 4;
    static constexpr double kFooterHeight = 20;
    static constexpr double kGuestFooterHeight = 60;

    explicit PersonalCentreRows(Value record = Value());

    const Value& record() const { return record_; }
    const std::vector<std::vector<PersonalCentreRow>>& sections() const { return sections_; }
    // The value shown at the right of a row ("" where none is shown).
    std::string value(const std::string& title) const;
    double footerHeight(int section) const;

    // "yyyy/MM/dd" as "yyyy年MM月dd日"; "" when blank or unreadable.
    static std::string examDateText(const Value& schedule);
    // The experience fill on a track of `trackWidth`, `exp_rate` percent of it, kept on the track.
    static double experienceWidth(const Value& rate, double trackWidth);
    // The guides badge a refreshed record sets: its `new_msg` when above 0, else none (badge untouched).
    static std::optional<std::string> guidesBadge(const Value& record);

private:
    Value record_;
    std::vector<std::vector<PersonalCentreRow>> sections_;
};
