/*
 * Rebuilds the personal centre's rows from each record it receives, and turns replies and row taps
 * into results for the view. refreshed stores the record and reports the guides badge. saved picks
 * the banner and whether the header is redrawn. loggedOut stores the new record and clears the
 * per-user state. rowAction maps a row title to the screen to open and its inputs.
 */
#include "account/PersonalCentreModel.h"

#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/PushTagsAlias.h"
#include "core/RecordStore.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/PushClient.h"
#include "platform/UsingPlatform.h"

PersonalCentreModel::PersonalCentreModel() = default;

// The rows, and with them the guest-or-logout last section, are rebuilt each time a record
// arrives.
void PersonalCentreModel::readStored() { rows_ = PersonalCentreRows(RecordStore::shared().userInfo()); }

std::optional<std::string> PersonalCentreModel::refreshed(const Value& record) {
    rows_ = PersonalCentreRows(record);
    RecordStore::shared().set(RecordStore::kUserInfo, record);
    return PersonalCentreRows::guidesBadge(record);
}

PersonalCentreModel::SaveShown PersonalCentreModel::saved(const Value& changes, const Value& record) {
    rows_ = PersonalCentreRows(record);
    // A new exam date shows in its row only; the header is redrawn for a new photo.
    if (changes.contains("exam_schedule")) return {kExamDateSaved, false};
    // Any change without exam_schedule is treated as a photo save.
    return {kPhotoSaved, true};
}

void PersonalCentreModel::loggedOut(const Value& record) {
    RecordStore& store = RecordStore::shared();
    store.set(RecordStore::kUserInfo, record);
    NotificationCenter::defaultCenter().post(AppNotifications::kShowLogin);
    // The chosen city is set to an empty value rather than removed.
    AppUtils::sharedAppUtils().setChooseLocation(Value(""));
    store.remove(RecordStore::kMycollect);
    store.remove(RecordStore::kMywrong);
    // An empty tag set and an empty alias replace the signed-out user's ones.
    PushClient::shared().setTagsAndAlias({}, "", PushTagsAlias::handler());
}

PersonalCentreModel::RowAction PersonalCentreModel::rowAction(const std::string& title) const {
    using Rows = PersonalCentreRows;
    using Kind = RowAction::Kind;
    RecordStore& store = RecordStore::shared();
    const Value& base = store.baseUserInfo();
    // Rows opened without inputs get a default Value.
    auto open = [](const char* screen, Value inputs = Value()) {
        return RowAction{Kind::Open, screen, std::move(inputs)};
    };
    if (title == Rows::kDetails) return open("PersonalDetailsVC");
    if (title == Rows::kWrongs) return open("MyWrongQuestVC");
    if (title == Rows::kCollect) return open("MyCollectVC");
    if (title == Rows::kNotes) return open("MyNotesVC");
    if (title == Rows::kCity) return open("ModifyCityVC");
    // ModifyExerciseVC serves both the exam row and the subject row, told apart by modifyType 0 or
    // 1.
    if (title == Rows::kExam) return open("ModifyExerciseVC", Value::dictionary({{"modifyType", 0}}));
    if (title == Rows::kExamDate) return {Kind::ChooseExamDate, "", Value()};
    if (title == Rows::kSubject) return open("ModifyExerciseVC", Value::dictionary({{"modifyType", 1}}));
    if (title == Rows::kShare) return open("ShareViewController", Value::dictionary({{"userInfo", base}}));
    if (title == Rows::kFeedback) {
        // With a feedback address A and a uid of 42 the page gets A?uid=42. The ? is always
        // appended.
        const std::string address =
            store.baseData()["webview_url"]["feedback"].serverText() + "?uid=" + base["uid"].serverText();
        return open(kFeedbackScreen, Value::dictionary({{"content", address}}));
    }
    if (title == Rows::kAbout) return open("AboutViewController", Value::dictionary({{"dataDic", base["about_us"]}}));
    if (title == Rows::kComplete)
        return open("CompleteDataVC", Value::dictionary({{"hiddenLogin", !record()["is_login"].boolValue()}}));
    if (title == Rows::kLogout) return {Kind::ConfirmLogout, "", Value()};
    // An unknown title gives Kind::Nothing with an empty screen and inputs.
    return {};
}

Value PersonalCentreModel::nicknameInputs() const { return Value::dictionary({{"nickName", record()["nickname"]}}); }

std::string PersonalCentreModel::guestHint() {
    return RecordStore::shared().baseData()["placeholder_text"]["yk_wszl"].serverText();
}
