/*
 * Keeps accounts in the SampleDatabase in four tables: users rows hold a JSON record, devices maps
 * a clientcode to a uid, logins holds a mobile and password hash per uid, and verification_codes
 * holds one hashed SMS code per mobile and purpose. Each public method takes the shared mutex,
 * then works through private helpers that assume it is held. prepare sets up the tables and the
 * demo account. Records go out through shownRecord, which recounts figures and rewrites the photo
 * address on every read. Writes spanning several rows run between begin and commit, rolling back
 * and rethrowing on any exception.
 */
#include "SampleAccountStore.h"

#include <chrono>
#include <iostream>

#include "SampleBookFigures.h"
#include "SampleDatabase.h"
#include "SampleDemoPhoto.h"
#include "SampleHeaderCounters.h"
#include "SamplePhotoAddress.h"
#include "SampleSecretHash.h"
#include "SampleStore.h"

namespace {

constexpr const char* kWrongCode = "验证码错误或已过期";
constexpr const char* kUnknownCity = "暂不支持该城市";
// The demo account was made this many days before the database, so it reads as one in use for a while.
constexpr double kDemoAge = 37 * 24 * 3600;

// Seconds since the epoch with a fractional part; this is the default clock that setClock can
// replace.
double wallClock() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Holds every key a record carries. Counters start at zero, but shownRecord overwrites the counted
// figures on each read. "bool" is the guest flag, kept as the string "0" or "1".
Value blankRecord() {
    return Value::dictionary({
        {"city", ""},
        {"city_name", ""},
        {"exam", ""},
        {"exam_name", ""},
        {"subject", ""},
        {"subject_name", ""},
        {"exam_schedule", ""},
        {"registered", 0},
        {"bool", "0"},
        {"is_login", 0},
        {"nickname", ""},
        {"mobile", ""},
        {"img", ""},
        {"new_msg", 0},
        {"user_wrongs", 0},
        {"user_collect", 0},
        {"user_note", 0},
        {"level_text", "Lv1"},
        {"level_name", "初出茅庐"},
        {"exp_rate", 0},
        {"userd_days", 0},
        {"amount_lt", 0},
        {"amount_gg", 0},
    });
}

// The blank record is overlaid key by key with set, so any key not listed here keeps its blank
// value.
Value demoRecord() {
    Value record = blankRecord();
    for (auto& [key, value] :
         std::initializer_list<std::pair<const char*, Value>>{{"nickname", "小林同学"},
                                                              {"mobile", SampleAccountStore::kDemoMobile},
                                                              {"registered", 1},
                                                              {"is_login", 1},
                                                              {"level_text", "Lv3"},
                                                              {"level_name", "渐入佳境"},
                                                              {"exp_rate", 65},
                                                              {"img", SampleDemoPhoto::kStoredAddress},
                                                              {"exam_schedule", "2027/05/15"},
                                                              {"new_msg", 2}})
        record.set(key, value);
    return record;
}

// Eleven ASCII digits beginning with 1.
bool isPhoneNumber(const std::string& text) {
    // For example, a ten-digit number fails on size, and an eleven-digit one starting with 2 fails
    // on its first character.
    if (text.size() != 11 || text[0] != '1') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The stored purpose column. Bind and reset codes for one mobile live in separate rows, so sending
// one never replaces the other.
const char* purposeKey(SampleAccountStore::CodePurpose purpose) {
    return purpose == SampleAccountStore::CodePurpose::BindMobile ? "bind" : "reset";
}

const char* purposeName(SampleAccountStore::CodePurpose purpose) {
    return purpose == SampleAccountStore::CodePurpose::BindMobile ? "phone binding" : "password recovery";
}

// A refused Result carries an empty Value as its record.
SampleAccountStore::Result refusal(std::string text) { return {Value(), std::move(text)}; }

}  // namespace

// By default, code lines go to stderr and time comes from the wall clock. Both can be swapped
// later under the mutex.
SampleAccountStore::SampleAccountStore(SampleDatabase& db, std::mutex& mutex)
    : db_(db), mutex_(mutex), codeLog_([](const std::string& line) { std::cerr << line << std::endl; }),
      now_(wallClock) {}

void SampleAccountStore::prepare() {
    std::lock_guard lock(mutex_);
    db_.execute(R"sql(
BEGIN;
CREATE TABLE IF NOT EXISTS devices (
  clientcode TEXT PRIMARY KEY, uid INTEGER NOT NULL REFERENCES users(uid), mobile_model TEXT);
CREATE TABLE IF NOT EXISTS logins (
  uid INTEGER PRIMARY KEY REFERENCES users(uid), mobile TEXT UNIQUE, password_hash TEXT);
CREATE TABLE IF NOT EXISTS verification_codes (
  mobile TEXT NOT NULL, purpose TEXT NOT NULL, code_hash TEXT NOT NULL, sent TEXT NOT NULL,
  expires TEXT NOT NULL, attempts INTEGER NOT NULL, PRIMARY KEY (mobile, purpose));
COMMIT;
)sql");
    // A demo mobile that already has a login means the demo account exists. It is only patched,
    // never recreated. Passing an empty Login makes store write the record alone.
    if (const std::optional<std::string> demo = uidOfMobile(kDemoMobile)) {
        // A demo account of an earlier database has no photo yet.
        Value record = recordOf(*demo);
        if (record["img"].isBlank()) {
            record.set("img", SampleDemoPhoto::kStoredAddress);
            store(*demo, record, {});
        }
        return;
    }
    // The fixed city key is applied through setCity, which also picks the first exam and subject,
    // because the demo record has no exam yet.
    Value record = demoRecord();
    setCity(record, "310100");
    db_.begin();
    try {
        // The owner is a random name, so accountOf's users lookup never hands this account to a
        // device. Its creation time is set back by kDemoAge.
        const std::string uid = newAccount("account-" + SampleSecretHash::randomHex(16), record, now_() - kDemoAge);
        store(uid, record, {kDemoMobile, SampleSecretHash::make(kDemoPassword)});
        db_.commit();
    } catch (...) {
        // Rolled back and rethrown, so an account without its login is never left behind.
        db_.rollback();
        throw;
    }
}

void SampleAccountStore::setCodeLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(mutex_);
    codeLog_ = std::move(log);
}

void SampleAccountStore::setClock(std::function<double()> now) {
    std::lock_guard lock(mutex_);
    now_ = std::move(now);
}

void SampleAccountStore::setRootPath(const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    rootPath_ = rootPath;
}

// The first call for an unknown clientcode creates its account and device row. The model is
// rewritten on each call that passes one.
Value SampleAccountStore::deviceRecord(const std::string& clientcode, const std::string& mobileModel) {
    std::lock_guard lock(mutex_);
    return shownRecord(accountOf(clientcode, mobileModel));
}

// With no model given, any stored model is left as it is.
std::string SampleAccountStore::deviceUid(const std::string& clientcode) {
    std::lock_guard lock(mutex_);
    return accountOf(clientcode, std::nullopt);
}

void SampleAccountStore::messagesRead(const std::string& clientcode) {
    std::lock_guard lock(mutex_);
    const std::string uid = accountOf(clientcode, std::nullopt);
    Value record = recordOf(uid);
    // Skips the write when there is nothing to clear.
    if (record["new_msg"].intValue() == 0) return;
    record.set("new_msg", 0);
    store(uid, record, {});
}

std::optional<std::string> SampleAccountStore::accountOfMobile(const std::string& mobile) {
    std::lock_guard lock(mutex_);
    return uidOfMobile(mobile);
}

SampleAccountStore::Result SampleAccountStore::signIn(const std::string& clientcode, const std::string& mobile,
                                                      const std::string& password) {
    std::lock_guard lock(mutex_);
    // An empty mobile is never looked up. An unknown mobile, an account with no password hash and
    // a wrong password all end in the same refusal.
    const std::optional<std::string> uid = mobile.empty() ? std::nullopt : uidOfMobile(mobile);
    const std::optional<std::string> hash = uid ? loginOf(*uid).passwordHash : std::nullopt;
    if (!hash || !SampleSecretHash::matches(password, *hash)) return refusal("手机号或密码错误");
    // The device is moved to this account, and its former account stays in users untouched.
    pointDevice(clientcode, *uid);
    return {shownRecord(*uid), ""};
}

// Checks run in this order: format, registration (for reset only), throttle, and only then a new
// code. The result is refusal text, or nothing on success.
std::optional<std::string> SampleAccountStore::sendCode(const std::string& mobile, CodePurpose purpose) {
    std::lock_guard lock(mutex_);
    if (!isPhoneNumber(mobile)) return "手机号格式不正确";
    if (purpose == CodePurpose::ResetPassword && !uidOfMobile(mobile)) return "该手机号尚未注册";
    const double now = now_();
    const std::optional<std::string> sent = db_.queryValue(
        "SELECT sent FROM verification_codes WHERE mobile = ? AND purpose = ?", {mobile, purposeKey(purpose)});
    // sent is stored as seconds in text. For example, if the code was sent at 1000 and is asked
    // for again at 1030, 30 seconds have passed, so the request is refused while kCodeInterval
    // exceeds 30.
    if (sent && now - std::stod(*sent) < kCodeInterval) return "发送过于频繁，请60秒后再试";

    const std::string code = SampleSecretHash::randomDigits(kCodeDigits);
    // The upsert replaces any earlier code for this mobile and purpose and sets attempts back to
    // 0, so a resend voids the previous code. Only the hash is stored.
    db_.run("INSERT INTO verification_codes (mobile, purpose, code_hash, sent, expires, attempts) "
            "VALUES (?, ?, ?, ?, ?, 0) ON CONFLICT(mobile, purpose) DO UPDATE SET code_hash = excluded.code_hash, "
            "sent = excluded.sent, expires = excluded.expires, attempts = 0",
            {mobile, purposeKey(purpose), SampleSecretHash::make(code), std::to_string(now),
             std::to_string(now + kCodeLifetime)});
    // Within this method, the plain code appears only in this log line.
    codeLog_("sample-service: sms code " + code + " to " + mobile + " (" + purposeName(purpose) +
             "), valid for 10 minutes");
    return std::nullopt;
}

SampleAccountStore::Result SampleAccountStore::resetPassword(const std::string& clientcode, const std::string& mobile,
                                                             const std::string& code, const std::string& newPassword) {
    std::lock_guard lock(mutex_);
    const std::optional<std::string> uid = uidOfMobile(mobile);
    if (!uid) return refusal("该手机号尚未注册");
    if (newPassword.empty()) return refusal("请输入新密码");
    // The cheap checks come first. A missing account or an empty password is refused without
    // touching the stored code, which acceptCode would spend.
    if (!acceptCode(mobile, CodePurpose::ResetPassword, code)) return refusal(kWrongCode);

    // The mobile is kept, and only the hash is replaced.
    Login login = loginOf(*uid);
    login.passwordHash = SampleSecretHash::make(newPassword);
    const Value record = recordOf(*uid);
    // The unchanged record, the new hash and the device pointer are written together, so the
    // device signs in to the recovered account.
    db_.begin();
    try {
        store(*uid, record, login);
        pointDevice(clientcode, *uid);
        db_.commit();
    } catch (...) {
        db_.rollback();
        throw;
    }
    return {shownRecord(*uid), ""};
}

// Every set member of change is a request. Any refusal returns before the transaction, so nothing
// in users or logins changes. acceptCode may still have written to verification_codes.
SampleAccountStore::Result SampleAccountStore::update(const std::string& clientcode, const Change& change) {
    std::lock_guard lock(mutex_);
    const std::string uid = accountOf(clientcode, std::nullopt);
    Value record = recordOf(uid);
    Login login = loginOf(uid);
    std::optional<std::string> newPassword;
    bool asked = false;

    // Everything is checked before anything is written; the SMS code, which a check spends, comes last.
    if (change.oldPassword || change.newPassword) {
        asked = true;
        // An account with no stored hash can never pass this check, so it must set its password
        // through the plain password field.
        if (!change.oldPassword || !login.passwordHash ||
            !SampleSecretHash::matches(*change.oldPassword, *login.passwordHash))
            return refusal("当前密码错误");
        if (!change.newPassword || change.newPassword->empty()) return refusal("请输入新密码");
        newPassword = change.newPassword;
    }
    if (change.password) {
        asked = true;
        if (change.password->empty()) return refusal("请填写密码");
        // This branch comes later, so when password and newpassword are both sent, password wins
        // and needs no old password.
        newPassword = change.password;
    }
    if (change.nickname) {
        asked = true;
        if (Value(*change.nickname).isBlank()) return refusal("请填写昵称");
        record.set("nickname", *change.nickname);
    }
    // city is applied first and then update_city, so when both are sent the latter is stored.
    // Either one may also fill the exam and subject on a record with none.
    for (const auto& city : {change.city, change.updateCity}) {
        if (!city) continue;
        asked = true;
        if (!setCity(record, *city)) return refusal(kUnknownCity);
    }
    if (change.examSchedule) {
        asked = true;
        record.set("exam_schedule", *change.examSchedule);
    }
    if (change.img) {
        asked = true;
        // Stored in the form SamplePhotoAddress::stored gives for rootPath_; shownRecord turns it
        // back with shown.
        record.set("img", SamplePhotoAddress::stored(*change.img, rootPath_));
    }
    if (change.exam || change.subject) {
        asked = true;
        // A member left unset is taken from the record, so changing only the exam keeps or
        // replaces the current subject as setExamAndSubject decides.
        if (const std::string refused = setExamAndSubject(record, change.exam, change.subject); !refused.empty())
            return refusal(refused);
    }
    if (change.guest) {
        asked = true;
        const bool guest = Value(*change.guest).boolValue();
        record.set("bool", guest ? "1" : "0");
        if (guest) {
            record.set("is_login", 1);
            // A nickname sent in the same change was set above and is kept. Otherwise, for uid 42,
            // the nickname becomes the fixed prefix followed by "42".
            if (record["nickname"].isBlank()) record.set("nickname", "游客" + uid);
        }
    }
    if (change.mobile) {
        asked = true;
        if (!isPhoneNumber(*change.mobile)) return refusal("手机号格式不正确");
        const std::optional<std::string> owner = uidOfMobile(*change.mobile);
        // Re-binding the mobile the account already owns passes this check.
        if (owner && *owner != uid) return refusal("该手机号已注册");
        if (!change.code || change.code->empty()) return refusal("请填写验证码");
        // The code check comes last among the mobile checks, since it deletes the code on success
        // or counts a failed attempt.
        if (!acceptCode(*change.mobile, CodePurpose::BindMobile, *change.code)) return refusal(kWrongCode);
        record.set("mobile", *change.mobile);
        login.mobile = change.mobile;
    }
    // For example, a request carrying only a clientcode gets this refusal.
    if (!asked) return refusal("没有要修改的资料");

    // The hash is made only once every check has passed.
    if (newPassword) login.passwordHash = SampleSecretHash::make(*newPassword);
    // Both flags are set only when the record has a mobile and the login has a hash; with just one
    // of them the flags are left as they were.
    if (!record["mobile"].isBlank() && login.passwordHash) {
        record.set("registered", 1);
        record.set("is_login", 1);
    }
    db_.begin();
    try {
        store(uid, record, login);
        db_.commit();
    } catch (...) {
        db_.rollback();
        throw;
    }
    return {shownRecord(uid), ""};  // counted over the subject the change may have chosen
}

// The device moves to a fresh blank account owned by a random name. The old account and its login
// stay, reachable again through signIn with the mobile.
Value SampleAccountStore::unbind(const std::string& clientcode) {
    std::lock_guard lock(mutex_);
    Value record = blankRecord();
    db_.begin();
    try {
        const std::string uid = newAccount("account-" + SampleSecretHash::randomHex(16), record, now_());
        pointDevice(clientcode, uid);
        db_.commit();
        return shownRecord(uid);
    } catch (...) {
        db_.rollback();
        throw;
    }
}

std::string SampleAccountStore::accountOf(const std::string& clientcode,
                                          const std::optional<std::string>& mobileModel) {
    // The mutex must already be held. A known device returns its uid, and its model is rewritten
    // only when one is given.
    if (auto uid = db_.queryValue("SELECT uid FROM devices WHERE clientcode = ?", {clientcode})) {
        if (mobileModel) db_.run("UPDATE devices SET mobile_model = ? WHERE clientcode = ?", {mobileModel, clientcode});
        return *uid;
    }
    // The device's own first account, also one made by an earlier version of the service; other
    // accounts are owned by random names no device knows.
    std::optional<std::string> uid = db_.queryValue("SELECT uid FROM users WHERE clientcode = ?", {clientcode});
    // If no users row is owned by this clientcode, a blank account is made. The device row is then
    // inserted outside any transaction.
    if (!uid) uid = newAccount(clientcode, blankRecord(), now_());
    db_.run("INSERT INTO devices (clientcode, uid, mobile_model) VALUES (?, ?, ?)", {clientcode, uid, mobileModel});
    return *uid;
}

std::string SampleAccountStore::newAccount(const std::string& owner, const Value& record, double created) {
    // The created column takes SampleStore::nextVersion of the given time. The returned uid is the
    // new row id as text.
    db_.run("INSERT INTO users (clientcode, record, created) VALUES (?, ?, ?)",
            {owner, record.toJson(), SampleStore::nextVersion("", created)});
    return std::to_string(db_.lastInsertRowId());
}

void SampleAccountStore::pointDevice(const std::string& clientcode, const std::string& uid) {
    // On conflict only the uid changes, so a known device keeps its stored model. A new device row
    // gets no model.
    db_.run("INSERT INTO devices (clientcode, uid) VALUES (?, ?) "
            "ON CONFLICT(clientcode) DO UPDATE SET uid = excluded.uid",
            {clientcode, uid});
}

Value SampleAccountStore::recordOf(const std::string& uid) {
    // A missing users row falls back to parsing "{}".
    return Value::fromJson(db_.queryValue("SELECT record FROM users WHERE uid = ?", {uid}).value_or("{}"));
}

Value SampleAccountStore::shownRecord(const std::string& uid) {
    Value record = recordOf(uid);
    // Every figure is counted afresh on every read: what a stored record holds of them is never read.
    SampleBookFigures::fill(db_, uid, record);
    SampleHeaderCounters::fill(db_, uid, now_(), record);
    // Only a non-blank address is converted to its shown form.
    if (!record["img"].isBlank()) record.set("img", SamplePhotoAddress::shown(record["img"].text(), rootPath_));
    return record;
}

SampleAccountStore::Login SampleAccountStore::loginOf(const std::string& uid) {
    const auto rows = db_.query("SELECT mobile, password_hash FROM logins WHERE uid = ?", {uid});
    // With no logins row, both members stay empty, and store will then skip the logins table.
    if (rows.empty()) return {};
    return {rows[0][0], rows[0][1]};
}

std::optional<std::string> SampleAccountStore::uidOfMobile(const std::string& mobile) {
    return db_.queryValue("SELECT uid FROM logins WHERE mobile = ?", {mobile});
}

void SampleAccountStore::store(const std::string& uid, const Value& record, const Login& login) {
    db_.run("UPDATE users SET record = ? WHERE uid = ?", {record.toJson(), uid});
    // The record is always written, but logins only when the login has a mobile or a hash. The
    // upsert overwrites both columns, so callers pass the full login from loginOf.
    if (!login.mobile && !login.passwordHash) return;
    db_.run("INSERT INTO logins (uid, mobile, password_hash) VALUES (?, ?, ?) ON CONFLICT(uid) DO UPDATE SET "
            "mobile = excluded.mobile, password_hash = excluded.password_hash",
            {uid, login.mobile, login.passwordHash});
}

bool SampleAccountStore::acceptCode(const std::string& mobile, CodePurpose purpose, const std::string& code) {
    const auto rows =
        db_.query("SELECT code_hash, expires, attempts FROM verification_codes WHERE mobile = ? AND purpose = ?",
                  {mobile, purposeKey(purpose)});
    // No stored code means refusal, and no attempt is counted.
    if (rows.empty()) return false;
    const bool usable =
        now_() <= std::stod(rows[0][1].value_or("0")) && std::stoi(rows[0][2].value_or("0")) < kCodeAttempts;
    // A code is usable only until its expiry and while attempts are below kCodeAttempts. A match
    // deletes the row, so each code works once.
    if (usable && SampleSecretHash::matches(code, rows[0][0].value_or(""))) {
        db_.run("DELETE FROM verification_codes WHERE mobile = ? AND purpose = ?", {mobile, purposeKey(purpose)});
        return true;
    }
    // Every failure counts, even on an expired or spent code. Once attempts reaches kCodeAttempts,
    // even the right code fails until a resend resets the count.
    db_.run("UPDATE verification_codes SET attempts = attempts + 1 WHERE mobile = ? AND purpose = ?",
            {mobile, purposeKey(purpose)});
    return false;
}

std::string SampleAccountStore::setExamAndSubject(Value& record, const std::optional<std::string>& exam,
                                                  const std::optional<std::string>& subject) {
    // Returns empty text on success and refusal text otherwise; the record is changed only on
    // success. Only an exam given in the change must have status "1".
    const std::string examKey = exam ? *exam : record["exam"].text();
    const auto exams = db_.query("SELECT n, status FROM exams WHERE k = ?", {examKey});
    if (exams.empty()) return "考试不存在";
    if (exam && *exams[0][1] != "1") return "该考试即将推出";
    std::string subjectKey = subject ? *subject : record["subject"].text();
    auto subjects = db_.query("SELECT k, n FROM subjects WHERE k = ? AND exam = ?", {subjectKey, examKey});
    // A given subject must belong to the exam. Otherwise the record's subject is kept if it
    // belongs, else the exam's first subject by position is chosen. For example, switching exam
    // alone drops an old subject from another exam.
    if (subjects.empty()) {
        if (subject) return "科目不存在";
        subjects = db_.query("SELECT k, n FROM subjects WHERE exam = ? ORDER BY position LIMIT 1", {examKey});
        if (subjects.empty()) return "科目不存在";
    }
    record.set("exam", examKey);
    record.set("exam_name", *exams[0][0]);
    record.set("subject", *subjects[0][0]);
    record.set("subject_name", *subjects[0][1]);
    return "";
}

// An unknown key returns false and leaves the record untouched. A record with no exam gets the
// first exam and its first subject; if either is missing, the exam stays blank.
bool SampleAccountStore::setCity(Value& record, const std::string& key) {
    const std::optional<std::string> name = db_.queryValue("SELECT n FROM cities WHERE k = ?", {key});
    if (!name) return false;
    record.set("city", key);
    record.set("city_name", *name);
    if (record["exam"].isBlank()) {
        const auto exams = db_.query("SELECT k, n FROM exams ORDER BY position LIMIT 1");
        const auto subjects =
            exams.empty()
                ? std::vector<SampleDatabase::Row>{}
                : db_.query("SELECT k, n FROM subjects WHERE exam = ? ORDER BY position LIMIT 1", {exams[0][0]});
        if (!exams.empty() && !subjects.empty()) {
            record.set("exam", *exams[0][0]);
            record.set("exam_name", *exams[0][1]);
            record.set("subject", *subjects[0][0]);
            record.set("subject_name", *subjects[0][1]);
        }
    }
    return true;
}
