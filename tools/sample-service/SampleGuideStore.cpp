/*
 * Reads the guide tables through a SampleDatabase and mutex that it borrows from the service.
 * Every public method locks mutex_ for its whole run, and messageOf runs only under that lock,
 * querying guide_pictures once for each picture name. Rows are turned into Value dictionaries
 * whose URLs start with the caller's root path. Paging follows the stored position column, with a
 * message id as the cursor.
 */
#include "SampleGuideStore.h"

#include <algorithm>

#include "SampleDatabase.h"
#include "SampleGuideContent.h"

namespace {

// messageOf reads these columns by index 0 to 7, so their order must stay in step with it.
constexpr const char* kColumns =
    "SELECT m.id, m.icon, m.title, m.author_name, m.author_id, m.time_text, m.content, m.pictures FROM guide_messages m";

// Only digits name a message: anything else is no cursor the service gave out.
bool isId(const std::string& text) {
    // At most 18 digits, so any accepted id fits in a signed 64-bit integer.
    return !text.empty() && text.size() < 19 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Splits on commas and drops empty pieces: "a,,b," gives {"a", "b"}, and "" gives nothing.
std::vector<std::string> names(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < list.size()) {
        // With no comma left, find returns npos, which min caps at the end of the string so the
        // last piece is taken.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) out.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

}  // namespace

void SampleGuideStore::prepare() {
    std::lock_guard lock(mutex_);
    SampleGuideContent::createAndSeed(db_);
}

std::string SampleGuideStore::pictureURL(const std::string& rootPath, const std::string& name) {
    return rootPath + "/guide/img/" + name + ".png";
}

std::string SampleGuideStore::thumbURL(const std::string& rootPath, const std::string& name) {
    return rootPath + "/guide/thumb/" + name + ".png";
}

// Rounds to the nearest pixel, computing in long long so side × kThumbSide cannot overflow int.
// 1200×675 gives 240 and (162000 + 600) / 1200 = 135. A 2000×1 picture would round its short side
// to 0, so it is raised to 1.
SampleGuideStore::Picture SampleGuideStore::thumbnailOf(const Picture& picture) {
    const int longest = std::max(picture.width, picture.height);
    if (longest <= kThumbSide) return picture;
    const auto scaled = [longest](int side) {
        return std::max(1, static_cast<int>((static_cast<long long>(side) * kThumbSide + longest / 2) / longest));
    };
    return Picture{scaled(picture.width), scaled(picture.height), picture.hex};
}

// Expects a row in kColumns order, and the caller must hold mutex_.
Value SampleGuideStore::messageOf(const std::vector<std::optional<std::string>>& row, const std::string& rootPath) {
    const std::string icon = row[1].value_or("");
    Value images = Value::array();
    for (const std::string& name : names(row[7].value_or(""))) {
        const auto size = db_.query("SELECT width, height FROM guide_pictures WHERE name = ?", {name});
        // A name with no guide_pictures row is skipped, so the message carries fewer images.
        if (size.empty()) continue;
        // NULL width reads 0 and NULL height 1. img_scale is width over height, such as 2.0 for
        // 1000×500, and 1.0 when the height is not positive.
        const double width = std::stod(size[0][0].value_or("0"));
        const double height = std::stod(size[0][1].value_or("1"));
        images.append(Value::dictionary({{"image_url", pictureURL(rootPath, name)},
                                         {"thumb_url", thumbURL(rootPath, name)},
                                         {"img_scale", height > 0 ? width / height : 1.0}}));
    }
    return Value::dictionary({
        {"id", std::stoll(row[0].value_or("0"))},
        {"icon", icon.empty() ? std::string() : pictureURL(rootPath, icon)},
        {"title", row[2].value_or("")},
        {"author_name", row[3].value_or("")},
        {"author_id", row[4].value_or("")},
        {"time_text", row[5].value_or("")},
        {"content", row[6].value_or("")},
        {"images", images},
    });
}

SampleGuideStore::Page SampleGuideStore::messagePage(const std::string& category, const std::string& after,
                                                     const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    if (!db_.queryValue("SELECT 1 FROM guide_categories WHERE key = ?", {category}))
        return {PageOutcome::NoCategory, Value()};
    // Seeded positions start at 0, so "-1" takes a category's first message.
    std::string from = "-1";
    if (!after.empty()) {
        // The cursor must be a digit id of a message in the same category; anything else is
        // NoMessage and never reaches the query.
        const auto position = isId(after) ? db_.queryValue("SELECT position FROM guide_messages WHERE id = ? AND "
                                                           "category = ?",
                                                           {after, category})
                                          : std::nullopt;
        if (!position) return {PageOutcome::NoMessage, Value()};
        from = *position;
    }
    // Asks for one row beyond the page to learn whether another page follows, without counting.
    // "msg" holds 12 messages, so its pages have 5, 5 and 2, with next true, true and false.
    const auto rows =
        db_.query(std::string(kColumns) + " WHERE m.category = ? AND m.position > ? ORDER BY m.position LIMIT " +
                      std::to_string(kPageSize + 1),
                  {category, from});
    Value list = Value::array();
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(kPageSize); ++i)
        list.append(messageOf(rows[i], rootPath));
    // An empty page sends back the cursor it was given, as a string, which is empty on a first
    // page.
    const Value last = list.count() > 0 ? list[list.count() - 1]["id"] : Value(after);
    return {PageOutcome::Page, Value::dictionary({{"msglist", list},
                                                  {"last_msgid", last},
                                                  {"next", rows.size() > static_cast<std::size_t>(kPageSize)}})};
}

std::optional<Value> SampleGuideStore::message(const std::string& id, const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    if (!isId(id)) return std::nullopt;
    const auto rows = db_.query(std::string(kColumns) + " WHERE m.id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return messageOf(rows[0], rootPath);
}

std::vector<Value> SampleGuideStore::allMessages(const std::string& rootPath) {
    std::lock_guard lock(mutex_);
    std::vector<Value> all;
    // The inner join leaves out messages whose category has no row in guide_categories.
    for (const auto& row :
         db_.query(std::string(kColumns) + " JOIN guide_categories c ON c.key = m.category ORDER BY c.position, "
                                           "m.position"))
        all.push_back(messageOf(row, rootPath));
    return all;
}

std::optional<SampleGuideStore::Picture> SampleGuideStore::picture(const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto rows = db_.query("SELECT width, height, hex FROM guide_pictures WHERE name = ?", {name});
    if (rows.empty()) return std::nullopt;
    // NULL width or height reads as 0, and a NULL colour as an empty string.
    return Picture{std::stoi(rows[0][0].value_or("0")), std::stoi(rows[0][1].value_or("0")), rows[0][2].value_or("")};
}
