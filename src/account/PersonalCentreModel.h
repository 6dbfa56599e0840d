#pragma once
// The personal centre without a view: its copy of the user record with the rows it shows
// (PersonalCentreRows), what each row opens, and what each reply does. A refreshed record is stored
// and may set the guides badge; a saved exam date shows in its row only, a saved photo redraws the header too; logging out stores the device's new
// record, drops the chosen city, the question books' caches and the push tag and alias.

#include <optional>
#include <string>

#include "account/PersonalCentreRows.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class PersonalCentreModel {
public:
    static constexpr const char* kExamDateSaved = "考试时间修改成功";
    static constexpr const char* kPhotoSaved = "头像修改成功";
    static constexpr const char* kFeedbackScreen = "GuideDetailViewController";

    // What a tapped row does.
    struct RowAction {
        enum class Kind { Nothing, Open, ChooseExamDate, ConfirmLogout };
        Kind kind = Kind::Nothing;
        std::string screen;  // Open: the registered screen, or kFeedbackScreen for the feedback page
        Value inputs;        // its inputs; for the feedback page, {content: its address}
    };
    // What a saved change of the personal centre's own shows.
    struct SaveShown {
        std::string banner;
        bool redrawsHeader = false;
    };

    PersonalCentreModel();

    const PersonalCentreRows& rows() const { return rows_; }
    const Value& record() const { return rows_.record(); }

    // The stored record ("oldlogin", and the first build).
    void readStored();
    // A get_userinfo reply: kept and stored. The guides badge it asks for, if any.
    std::optional<std::string> refreshed(const Value& record);
    // The personal centre's own update (exam date or photo) was saved with `record`.
    SaveShown saved(const Value& changes, const Value& record);
    // Logout was answered with the device's new record.
    static void loggedOut(const Value& record);

    RowAction rowAction(const std::string& title) const;
    // The change the date popup saves.
    static Value examDateChange(const std::string& day) { return Value::dictionary({{"exam_schedule", day}}); }
    Value examSchedule() const { return record()["exam_schedule"]; }
    // The nickname editor's inputs (also from the header's pill).
    Value nicknameInputs() const;
    // The hint under a guest's completion row.
    static std::string guestHint();

private:
    PersonalCentreRows rows_;
};
