#pragma once
// One list that the service hands out page by page: the guide message lists, the news pager's lists and
// the notes screens all page this way. It keeps the items in server order, the cursor of the next page
// and whether more follow, and makes the calls for the first and the next page:
//
//   PagedList list;                                     // keys of the guide lists by default
//   list.firstPage("get_guide_msg_list", Value::dictionary({{"guide_category_key", key}}))
//       .forScreen(self)
//       .send([self](const Value& data) { self->list.firstPageArrived(data); ... });
//   list.nextPage("get_guide_msg_list", Value::dictionary({{"guide_category_key", key}}))
//       .forScreen(self)
//       .send([self](const Value& data) { self->list.nextPageArrived(data); ... });
//
// A first page (a pull-down refresh) sends no cursor (the guide lists an empty one, as their service asks)
// and starts a new load; a next page sends the cursor of the last page as decimal text within the current
// load. Each call is made latestOf the
// list's LatestLoad, so the outcome of a call made before the newest first page never runs: a load-more
// answered after a refresh does not land in the refreshed list. Nothing at all runs for a dropped call,
// so a screen puts its load-more footer back itself when it starts a refresh.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/ApiCall.h"
#include "core/LatestLoad.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class PagedList {
public:
    // The names the service uses: the request's cursor field and, in the reply's data, the list, the
    // cursor of the next page and the flag that more pages follow.
    struct Keys {
        std::string cursorField = "last_msgid";
        std::string list = "msglist";
        std::string cursor = "last_msgid";
        std::string more = "next";
        // Whether a first page sends the cursor field empty rather than not at all.
        bool firstPageSendsEmptyCursor = false;
    };

    PagedList() = default;
    explicit PagedList(Keys keys) : keys_(std::move(keys)) {}

    // The call of the first page: `params` without a cursor (or with an empty one), in a new load. The outcomes of calls
    // made before it are dropped from now on.
    ApiCall firstPage(std::string_view function, const Value& params);
    // The call of the next page: `params` with the cursor, in the current load.
    ApiCall nextPage(std::string_view function, const Value& params) const;

    // A first page's data replaces the items (only dictionaries are kept); the cursor moves only when it
    // brought items. Returns whether there are items.
    bool firstPageArrived(const Value& data);
    // A next page's data: the cursor moves and its items are added.
    void nextPageArrived(const Value& data);

    // The items, a shared array (copying it shares it).
    const Value& items() const { return items_; }
    std::size_t count() const { return items_.count(); }
    bool isEmpty() const { return items_.count() == 0; }
    // Whether the last page said more follow (false until a page arrived).
    bool hasMore() const { return more_; }
    // The cursor as the next page sends it.
    const std::string& cursor() const { return cursor_; }

    // A cursor value as the service takes it back: integers (and whole doubles) in decimal, text as it
    // is, anything else "".
    static std::string cursorText(const Value& value);

private:
    Value withCursor(const Value& params, const std::string* cursor) const;
    void append(const Value& list);

    Keys keys_;
    Value items_ = Value::array();
    std::string cursor_;
    bool more_ = false;
    LatestLoad load_;
};
