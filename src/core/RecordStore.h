#pragma once
// The app's records, the configuration files: one dictionary per name, held in memory and written
// through to Documents/NAME.plist, whole and atomically. This is the only copy of a record the app keeps
// in memory. The record in memory is the record as it reads back from disk, so readers see the same
// whether or not its write succeeded: a failed write keeps the old file, is logged (the name and the
// path, never the content) and reported to the caller, and the app carries on from memory. Nobody reads
// a file back to learn what the service just said. A record not yet held is read from its file on first
// use (missing, empty, damaged or not a dictionary: missing); reading never creates a file. Main thread
// only.

#include <map>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ProcessObjects;
}  // namespace platform

class RecordStore {
public:
    // The records of the app.
    static constexpr const char* kBaseData = "baseData";          // common information
    static constexpr const char* kUserInfo = "userInfo";          // user record
    static constexpr const char* kMainInfo = "mainInfo";          // exam structure of the user's city
    static constexpr const char* kBaseUserInfo = "baseUserInfo";  // user base information
    // The user record's guest flag ("1" for a guest), also the field that sets it on update_userinfo.
    static constexpr const char* kGuestFlag = "bool";
    static constexpr const char* kIntropage = "intropage";          // intro and advert templates
    static constexpr const char* kIntrtimesinfo = "intrtimesinfo";  // how often each template showed
    static constexpr const char* kMywrong = "mywrong";              // wrong-question book
    static constexpr const char* kMycollect = "mycollect";          // favourites

    static RecordStore& shared();

    // The file of a record in the current app home.
    static std::string path(std::string_view name);

    // A new mutable copy of the record, for a caller that changes it; missing when there is none.
    Value record(std::string_view name);

    // The records screens read, held: the record itself, not a copy, missing when there is none. Read
    // what you need; a change goes through a copy (record()) and set(), so the held record always reads
    // as stored.
    const Value& held(std::string_view name);
    const Value& userInfo() { return held(kUserInfo); }
    const Value& baseData() { return held(kBaseData); }
    const Value& mainInfo() { return held(kMainInfo); }
    // The exam structure's exams with their subjects (mainInfo's exam_structure).
    Value examStructure() { return mainInfo()["exam_structure"]; }
    const Value& baseUserInfo() { return held(kBaseUserInfo); }
    // The guest check: whether the held user record (or a user record just received, not yet stored)
    // is a guest's, by its guest flag.
    bool isGuest() { return isGuest(userInfo()); }
    static bool isGuest(const Value& userRecord);

    // Holds `record` as it will read back from disk and writes it. True when the file was written;
    // false when the write failed (the record is held all the same, and the failure logged) or `record`
    // is not a dictionary (then nothing changes).
    bool set(std::string_view name, const Value& record);
    // Forgets the record and deletes its file, if any.
    void remove(std::string_view name);

private:
    friend class platform::ProcessObjects;
    RecordStore() = default;
    Value& heldAt(const std::string& path);

    // By file path, so a change of app home never mixes two homes' records.
    std::map<std::string, Value, std::less<>> records_;
};
