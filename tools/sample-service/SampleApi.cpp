/*
 * Sends each API call by its function name to the code that builds its reply envelope. The text
 * check on the fields comes before anything else. Then get_commoninfo is answered, then the
 * catalogue part gets its turn, and then the fixed table is run through. A few base-info functions
 * are answered here from the store. The rest go to part APIs made for that one call over the same
 * store, or over its accounts. The versioned functions compare the client's `updatetime` with a
 * version the store keeps.
 */
#include "SampleApi.h"

#include <optional>

#include "SampleReply.h"
#include "SampleBookApi.h"
#include "SampleGuideApi.h"
#include "SampleHomeApi.h"
#include "SampleNoteApi.h"
#include "SamplePracticeApi.h"
#include "SampleAccountApi.h"
#include "SampleCatalogueApi.h"
#include "SampleFieldText.h"
#include "SampleStore.h"
#include "SampleTestApi.h"

namespace {

using SampleReply::field;
using SampleReply::refusal;
using SampleReply::success;

// The refusal's text when a field is not text; it is sent before the function name is even looked
// at.
constexpr const char* kNotText = "参数含有无法识别的字符";

// Status "updated" with the data.
Value updated(Value data) { return Value::dictionary({{"status", "updated"}, {"data", std::move(data)}}); }

// Status "unchanged": it carries an error message and no data.
Value unchanged() {
    return Value::dictionary(
        {{"status", SampleApi::kUnchangedStatus}, {"error", Value::dictionary({{"error_msg", "数据已是最新"}})}});
}

// The versioned-fetch rule: only a client that already holds `version` is told nothing changed.
bool holds(const SampleApi::Fields& fields, const std::string& version) {
    // A missing `updatetime` gives false, so a client that sends none always gets the data.
    // Example: with version "v3", only "v3" gives true.
    const std::optional<std::string> held = field(fields, "updatetime");
    return held && *held == version;
}

// Takes `names` by value so the static table below is copied, not changed.
std::vector<std::string> joined(std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

}  // namespace

// Both statics are built once, on the first call, with the initialisation the language makes
// thread-safe. The catalogue's list is read at that moment and kept.
const std::vector<std::string>& SampleApi::functions() {
    static const std::vector<std::string> names = {
        "get_userinfo",
        "get_baseinfo",
        "get_user_baseinfo",
        "get_intropage_templates",
        "get_adv_project",
        "get_home_suggest",
        "get_subjects_progress",
        "get_guide_msg_list",
        "get_test_baseinfo",
        "create_test_suit",
        "submit_test_answer",
        "submit_test_suit",
        "create_exercise_suit",
        "get_exercise_suit",
        "submit_exercise_answer",
        "submit_exercise_suit",
        "edit_user_collect",
        "get_point_info",
        "get_situation",
        "get_user_wrongs",
        "get_user_collect",
        "get_user_note",
        "get_question_note",
        "get_note_info",
        "edit_user_note",
        "create_error_correction",
        "bind_user",
        "send_mobile_verificationcode",
        "forget_password_verificationcode",
        "forget_password_submit",
        "update_userinfo",
        "unbind_user",
    };
    // Then the functions of the API's parts kept in files of their own.
    static const std::vector<std::string> all = joined(names, SampleCatalogueApi::functions());
    // The order is this table's names, then the catalogue's.
    return all;
}

// A linear scan of the joined list. get_commoninfo is accepted here even though functions() leaves
// it out.
bool SampleApi::answers(const std::string& function) {
    if (function == kCommonInfoFunction) return true;
    for (const std::string& name : functions())
        if (name == function) return true;
    return false;
}

// The order matters. A field that is not text is refused even for an unknown name. get_commoninfo
// is matched before any part. A name the catalogue answers never reaches the table below.
Value SampleApi::call(const std::string& function, const Fields& fields) {
    if (!SampleFieldText::allText(fields)) return refusal(kNotText);
    if (function == kCommonInfoFunction) return getCommonInfo(fields);
    // The catalogue gives a reply only for a function it takes; otherwise the name falls through
    // to the table.
    if (auto reply = SampleCatalogueApi(store_).call(function, fields)) return *reply;
    if (function == "get_userinfo") return getUserInfo(fields);
    if (function == "get_baseinfo") return getBaseInfo(fields);
    if (function == "get_user_baseinfo") return getUserBaseInfo(fields);
    if (function == "get_intropage_templates") return getIntropageTemplates(fields);
    if (function == "get_adv_project") return SampleHomeApi(store_).getAdvProject(fields);
    if (function == "get_home_suggest") return SampleHomeApi(store_).getHomeSuggest(fields);
    if (function == "get_subjects_progress") return SampleHomeApi(store_).getSubjectsProgress(fields);
    if (function == "get_guide_msg_list") return SampleGuideApi(store_).getGuideMsgList(fields);
    if (function == "get_test_baseinfo") return SampleTestApi(store_).getTestBaseinfo(fields);
    if (function == "create_test_suit") return SampleTestApi(store_).createTestSuit(fields);
    if (function == "submit_test_answer") return SampleTestApi(store_).submitTestAnswer(fields);
    if (function == "submit_test_suit") return SampleTestApi(store_).submitTestSuit(fields);
    if (function == "create_exercise_suit") return SamplePracticeApi(store_).createExerciseSuit(fields);
    if (function == "get_exercise_suit") return SamplePracticeApi(store_).getExerciseSuit(fields);
    if (function == "submit_exercise_answer") return SamplePracticeApi(store_).submitExerciseAnswer(fields);
    if (function == "submit_exercise_suit") return SamplePracticeApi(store_).submitExerciseSuit(fields);
    if (function == "edit_user_collect") return SamplePracticeApi(store_).editUserCollect(fields);
    if (function == "get_point_info") return SamplePracticeApi(store_).getPointInfo(fields);
    if (function == "get_situation") return SamplePracticeApi(store_).getSituation(fields);
    if (function == "get_user_wrongs") return SampleBookApi(store_).getUserWrongs(fields);
    if (function == "get_user_collect") return SampleBookApi(store_).getUserCollect(fields);
    if (function == "get_user_note") return SampleNoteApi(store_).getUserNote(fields);
    if (function == "get_question_note") return SampleNoteApi(store_).getQuestionNote(fields);
    if (function == "get_note_info") return SampleNoteApi(store_).getNoteInfo(fields);
    if (function == "edit_user_note") return SampleNoteApi(store_).editUserNote(fields);
    if (function == "create_error_correction") return SampleNoteApi(store_).createErrorCorrection(fields);
    // The account functions get the store's account store, not the whole store.
    if (function == "bind_user") return SampleAccountApi(store_.accounts()).bindUser(fields);
    if (function == "send_mobile_verificationcode")
        return SampleAccountApi(store_.accounts()).sendMobileVerificationcode(fields);
    if (function == "forget_password_verificationcode")
        return SampleAccountApi(store_.accounts()).forgetPasswordVerificationcode(fields);
    if (function == "forget_password_submit") return SampleAccountApi(store_.accounts()).forgetPasswordSubmit(fields);
    if (function == "update_userinfo") return SampleAccountApi(store_.accounts()).updateUserinfo(fields);
    if (function == "unbind_user") return SampleAccountApi(store_.accounts()).unbindUser(fields);
    // Reached only by a name that neither the catalogue nor the table matched.
    return refusal("接口不存在");
}

// The whole function table is passed to the store along with the common content.
Value SampleApi::getCommonInfo(const Fields& fields) {
    if (holds(fields, store_.contentVersion())) return unchanged();
    return updated(store_.commonInfo(functions()));
}

Value SampleApi::getUserInfo(const Fields& fields) {
    const std::optional<std::string> clientcode = field(fields, "clientcode");
    // An empty clientcode is refused just like a missing one.
    if (!clientcode || clientcode->empty()) return refusal("缺少设备标识");
    // A missing mobile_model is passed as an empty string.
    return success(store_.userRecord(*clientcode, field(fields, "mobile_model").value_or("")));
}

Value SampleApi::getBaseInfo(const Fields& fields) {
    // A missing city is looked up as an empty string, and refused when the store has no structure
    // for it.
    const std::string city = field(fields, "city").value_or("");
    const std::optional<Value> structure = store_.examStructure(city);
    if (!structure) return refusal("暂不支持该城市");
    const std::string clientcode = field(fields, "clientcode").value_or("");
    const std::string version = store_.contentVersion();
    // Both conditions must hold. The client sends the current content version, and the version
    // last sent to this clientcode for this city is that same version. Example: the client holds
    // v5 and (c, A) was sent at v5, so the reply is unchanged. If the city is now B and nothing
    // was sent for (c, B), the structure is sent.
    if (holds(fields, version) && store_.examStructureSent(clientcode, city) == version) return unchanged();
    // The send is noted before the reply, even for an empty clientcode.
    store_.noteExamStructureSent(clientcode, city, version);
    return updated(*structure);
}

Value SampleApi::getUserBaseInfo(const Fields& fields) {
    const std::optional<std::string> clientcode = field(fields, "clientcode");
    if (!clientcode || clientcode->empty()) return refusal("缺少设备标识");
    return success(store_.userBaseInfo(*clientcode));
}

// Compared with the intro's own version, not the content version.
Value SampleApi::getIntropageTemplates(const Fields& fields) {
    if (holds(fields, store_.introVersion())) return unchanged();
    return updated(store_.introTemplates());
}
