#pragma once
// The app's records, the configuration files: one dictionary per name, held in memory and written
// through to Documents/NAME.plist, whole and atomically. The record in memory is the record as it reads
// back from disk, so readers see the same whether or not its write succeeded: a failed write keeps the
// old file, is reported to the caller, and the app carries on from memory. Nobody reads a file back to
// learn what the service just said. A record not yet held is read from its file on first use (missing,
// empty, damaged or not a dictionary: missing); reading never creates a file. Main thread only.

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
    static constexpr const char* kBaseData = "baseData";            // common information
    static constexpr const char* kUserInfo = "userInfo";            // user record
    static constexpr const char* kMainInfo = "mainInfo";            // exam structure of the user's city
    static constexpr const char* kBaseUserInfo = "baseUserInfo";    // user base information
    static constexpr const char* kIntropage = "intropage";          // intro and advert templates
    static constexpr const char* kIntrtimesinfo = "intrtimesinfo";  // how often each template showed
    static constexpr const char* kMywrong = "mywrong";              // wrong-question book
    static constexpr const char* kMycollect = "mycollect";          // favourites

    static RecordStore& shared();

    // The file of a record in the current app home.
    static std::string path(std::string_view name);

    // A new mutable copy of the record; missing when there is none.
    Value record(std::string_view name);
    // Holds `record` as it will read back from disk and writes it. True when the file was written;
    // false when the write failed (the record is held all the same) or `record` is not a dictionary
    // (then nothing changes).
    bool set(std::string_view name, const Value& record);
    // Forgets the record and deletes its file, if any.
    void remove(std::string_view name);

private:
    friend class platform::ProcessObjects;
    RecordStore() = default;
    Value& held(const std::string& path);

    // By file path, so a change of app home never mixes two homes' records.
    std::map<std::string, Value, std::less<>> records_;
};
