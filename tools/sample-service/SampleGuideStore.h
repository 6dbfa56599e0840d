#pragma once
// The guide messages of the sample service's database (SampleGuideContent), read as the app receives
// them: pages of kPageSize messages per category after a cursor (the id of the last message of the page
// before), one message for its article page, every message for the tool box page, and the pictures by
// name. Addresses start with the service's root path. Shares the service's connection and its lock.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleDatabase;

class SampleGuideStore {
public:
    static constexpr int kPageSize = 5;
    // A picture's longest side in its thumbnail.
    static constexpr int kThumbSide = 240;

    struct Picture {
        int width = 0;
        int height = 0;
        std::string hex;
    };
    enum class PageOutcome { Page, NoCategory, NoMessage };
    struct Page {
        PageOutcome outcome = PageOutcome::Page;
        Value data;  // {msglist, last_msgid, next} for a page
    };

    SampleGuideStore(SampleDatabase& db, std::mutex& mutex) : db_(db), mutex_(mutex) {}

    // Tables and content (SampleGuideContent).
    void prepare();

    // The first page of a category (blank `after`), or the page after message `after`: {msglist,
    // last_msgid (the id of its last message; the cursor sent back when there are none), next}.
    Page messagePage(const std::string& category, const std::string& after, const std::string& rootPath);
    // One message as the list sends it; nothing for an unknown id.
    std::optional<Value> message(const std::string& id, const std::string& rootPath);
    // Every message, category by category in the exam structure's order, newest first.
    std::vector<Value> allMessages(const std::string& rootPath);
    std::optional<Picture> picture(const std::string& name);

    // Where the service serves a picture and its thumbnail.
    static std::string pictureURL(const std::string& rootPath, const std::string& name);
    static std::string thumbURL(const std::string& rootPath, const std::string& name);
    // The thumbnail's size: the longest side kThumbSide (never grown), the proportions kept.
    static Picture thumbnailOf(const Picture& picture);

private:
    Value messageOf(const std::vector<std::optional<std::string>>& row, const std::string& rootPath);

    SampleDatabase& db_;
    std::mutex& mutex_;
};
