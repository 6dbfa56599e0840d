#pragma once
// The user-record update: `update_userinfo` with exactly the changed fields, and what a saved change
// brings about. A reply must carry the new record (`data` -> `userinfo`); it is then stored and
// announced with "updatesub", and a new exam or subject drops the question books' caches. A change of
// the exam city (`update_city`) first loads the exam structure of the city the reply names: the record
// is stored, the push tag follows the city and "updatesub" is posted only once that load succeeded, so
// a failed load leaves the old record. The personal centre's own changes (exam date, photo) are only
// stored (recordOnly); a choice made on the stored record itself (the side menu's exam and subject)
// stores that record with the changes set in it, whatever the reply carries (storingPatchedRecord).
//
// It shows nothing: the caller raises the banners and leaves its screen. `saved` hands over the new
// record and the success texts of what was changed, in the order they show; `refused` and `failed` the
// text to show: the service's error_msg, or ApiCall::kNoNetwork when no reply came. The progress
// indicator is the API client's, over `host` from the request to the last reply.
//
//   UserRecordUpdate(Value::dictionary({{"nickname", name}}))
//       .indicatorOn(navigationController()->view())
//       .send(onSaved, onNotSaved, onNotSaved);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class ApiClient;
namespace platform {
class View;
}

class UserRecordUpdate {
public:
    static constexpr const char* kFunction = "update_userinfo";
    static constexpr const char* kCitySaved = "城市修改成功";

    struct Saved {
        Value record;
        std::vector<std::string> texts;
    };
    using OnSaved = std::function<void(const Saved& saved)>;
    // Not saved: the text to show.
    using OnNotSaved = std::function<void(const std::string& text)>;

    explicit UserRecordUpdate(const Value& changes);

    // The progress indicator over `host` from the request to the last reply.
    UserRecordUpdate& indicatorOn(std::shared_ptr<View> host);
    // Stores the new record and nothing more: no "updatesub", no cache dropped, no texts.
    UserRecordUpdate& recordOnly();
    // A success stores the stored user record, as it is when the update is sent, with the changes set in
    // it; the reply need only be accepted (status true), its data are not read.
    UserRecordUpdate& storingPatchedRecord();
    // The client to send through; the app's unless given (as ApiCall::through).
    UserRecordUpdate& through(ApiClient& client);

    void send(OnSaved saved, OnNotSaved refused, OnNotSaved failed);

    // The success texts of a set of changed fields, in the order they show.
    static std::vector<std::string> successTexts(const Value& changes);

private:
    Value changes_;
    std::shared_ptr<View> host_;
    bool recordOnly_ = false;
    bool patched_ = false;
    ApiClient* client_ = nullptr;
};
