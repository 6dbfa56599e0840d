/*
 * Builds the `notes.me` list of a question from the practice_notes table. meList reads the
 * account's note on one question and formats it with the account's nickname, the avatar under
 * `rootPath` and a local time. When the account has no note, it returns a prompt-only record
 * instead. fillSuite walks a suitdata's groups, infos and questions and sets that list on each
 * question in turn, so it costs one query per question.
 */
#include "SampleOwnNotes.h"

#include <ctime>

#include "SampleDatabase.h"

namespace {

constexpr const char* kAvatarPath = "/img/icon/unicon.png";
constexpr const char* kNoNoteYet = "还没有笔记，点击“添加笔记”记下思路";
constexpr const char* kOwnName = "我";

// The nickname is the `nickname` field of the JSON `record` in the account's users row. Without a
// row, or with a blank nickname, the fixed own-name text is used instead.
std::string authorName(SampleDatabase& db, const std::string& account) {
    const std::optional<std::string> record = db.queryValue("SELECT record FROM users WHERE uid = ?", {account});
    const Value nickname = record ? Value::fromJson(*record)["nickname"] : Value();
    return nickname.isBlank() ? std::string(kOwnName) : nickname.text();
}

}  // namespace

namespace SampleOwnNotes {

std::string timeText(long long seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    // The format gives eleven characters, month-day and hour:minute, which fit with the terminator
    // in the 32-byte buffer.
    std::strftime(text, sizeof text, "%m-%d %H:%M", &local);
    return text;
}

Value meList(SampleDatabase& db, const std::string& account, long long qid, const std::string& rootPath) {
    const auto rows = db.query("SELECT id, content, written FROM practice_notes WHERE clientcode = ? AND qid = ?",
                               {account, std::to_string(qid)});
    // The placeholder record has no id, icon or author_name, only an empty time_text and the
    // prompt as content. When there are rows, only the first is used.
    if (rows.empty()) return Value::array({Value::dictionary({{"time_text", ""}, {"content", kNoNoteYet}})});
    return Value::array({Value::dictionary({{"id", std::stoll(*rows[0][0])},
                                            {"icon", rootPath + kAvatarPath},
                                            {"author_name", authorName(db, account)},
                                            {"time_text", timeText(std::stoll(*rows[0][2]))},
                                            {"content", *rows[0][1]}})});
}

void fillSuite(SampleDatabase& db, const std::string& account, Value& suitdata, const std::string& rootPath) {
    // Records are shared: a note set through a copy lands in the suite.
    const Value groups = suitdata["groups"];
    for (const Value& group : groups.items()) {
        const Value infos = group["infos"];
        for (const Value& info : infos.items()) {
            const Value questions = info["questions"];
            for (const Value& question : questions.items()) {
                Value notes = question["notes"];
                // A question whose `notes` is not a dictionary gets no `me` list. The qid is read
                // as an integer from the question itself.
                if (notes.isDictionary()) notes.set("me", meList(db, account, question["qid"].intValue(), rootPath));
            }
        }
    }
}

}  // namespace SampleOwnNotes
