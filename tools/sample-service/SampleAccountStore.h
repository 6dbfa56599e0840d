#pragma once
// The sample service's accounts, kept apart from devices: an account is a user record (a row of the
// users table) with, once registered, a phone number and a salted password hash; a device (client
// identifier) points at the account it is signed in to, and at a blank account of its own until then.
// Signing in, recovering a password or registering moves the pointer, signing out gives the device a
// fresh blank account. SMS codes are 6 digits, last 10 minutes, serve once and are void after 5 wrong
// tries; only their salted hashes are stored, and the code itself goes to the code log (the service's
// standard error) for a person to read. Passwords are never stored or logged.
//
// Shares the sample store's database and lock; every operation takes the lock.

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleDatabase;

class SampleAccountStore {
public:
    // The seeded demo account.
    static constexpr const char* kDemoMobile = "13800138000";
    static constexpr const char* kDemoPassword = "demo2468";

    static constexpr int kCodeDigits = 6;
    static constexpr double kCodeLifetime = 600;
    static constexpr double kCodeInterval = 60;
    static constexpr int kCodeAttempts = 5;

    enum class CodePurpose { BindMobile, ResetPassword };

    // What update_userinfo asks to change; a field left empty is not asked.
    struct Change {
        std::optional<std::string> nickname;
        std::optional<std::string> password;
        std::optional<std::string> city;
        std::optional<std::string> guest;  // "bool": "1" a guest, "0" not
        std::optional<std::string> mobile;
        std::optional<std::string> code;
        std::optional<std::string> oldPassword;
        std::optional<std::string> newPassword;
        std::optional<std::string> updateCity;
        std::optional<std::string> examSchedule;
        std::optional<std::string> img;
        std::optional<std::string> exam;
        std::optional<std::string> subject;
    };

    // The account's whole record, or the text of the refusal.
    struct Result {
        Value record;
        std::string refusal;
        bool refused() const { return !refusal.empty(); }
    };

    SampleAccountStore(SampleDatabase& db, std::mutex& mutex);

    // Creates the tables and the demo account when they are missing.
    void prepare();
    // Where SMS codes are written (standard error unless set), and the clock of their lifetimes.
    void setCodeLog(std::function<void(const std::string&)> log);
    void setClock(std::function<double()> now);
    // The service's address of the time, which a photo's kept address is answered on (SamplePhotoAddress).
    void setRootPath(const std::string& rootPath);

    // The record of the device's account (a blank account is made on a device's first request).
    Value deviceRecord(const std::string& clientcode, const std::string& mobileModel);
    // The uid of the device's account.
    std::string deviceUid(const std::string& clientcode);
    // The device's account has read the guides' messages: its record's `new_msg` goes to 0.
    void messagesRead(const std::string& clientcode);
    // The uid of the account registered with that phone number, if any.
    std::optional<std::string> accountOfMobile(const std::string& mobile);

    Result signIn(const std::string& clientcode, const std::string& mobile, const std::string& password);
    // Sends a new code to the number; nothing when sent, else the refusal.
    std::optional<std::string> sendCode(const std::string& mobile, CodePurpose purpose);
    // Sets a new password with a recovery code and signs the device in to that account.
    Result resetPassword(const std::string& clientcode, const std::string& mobile, const std::string& code,
                         const std::string& newPassword);
    // Applies the change to the device's account: all of it, or nothing with a refusal.
    Result update(const std::string& clientcode, const Change& change);
    // Signs the device out: it gets a fresh blank account, whose record is returned.
    Value unbind(const std::string& clientcode);

private:
    struct Login {
        std::optional<std::string> mobile;
        std::optional<std::string> passwordHash;
    };

    // The callers below hold the lock.
    std::string accountOf(const std::string& clientcode, const std::optional<std::string>& mobileModel);
    // `created`: seconds since the epoch.
    std::string newAccount(const std::string& owner, const Value& record, double created);
    void pointDevice(const std::string& clientcode, const std::string& uid);
    // The record as kept, and as a client is given it: its figures counted, its photo's address on the
    // service's address of the time.
    Value recordOf(const std::string& uid);
    Value shownRecord(const std::string& uid);
    Login loginOf(const std::string& uid);
    std::optional<std::string> uidOfMobile(const std::string& mobile);
    void store(const std::string& uid, const Value& record, const Login& login);
    // Spends the code when it is right; counts a wrong try.
    bool acceptCode(const std::string& mobile, CodePurpose purpose, const std::string& code);
    // Sets the city and its name, and a first exam and subject when the record has none.
    bool setCity(Value& record, const std::string& key);
    // Moves the record to an open exam and a subject of it (the exam's first when none is given and the
    // record's own is not one of it); the refusal's text when that cannot be.
    std::string setExamAndSubject(Value& record, const std::optional<std::string>& exam,
                                  const std::optional<std::string>& subject);

    SampleDatabase& db_;
    std::mutex& mutex_;
    std::function<void(const std::string&)> codeLog_;
    std::function<double()> now_;
    std::string rootPath_;
};
