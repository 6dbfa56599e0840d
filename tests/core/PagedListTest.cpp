// The paged list: the cursor each page sends (none on a first page unless its keys ask for an empty one),
// the items and the end of data each reply leaves, the cursor as decimal text, and a next page answered
// after a refresh dropped.

#include "core/PagedList.h"

#include <gtest/gtest.h>

#include "core/ApiClient.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/support/fixture/HttpStandIn.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// Builds `count` records with consecutive ids starting at `first`: messages(101, 5) gives ids 101
// to 105.
Value messages(int first, int count) {
    Value list = Value::array();
    for (int id = first; id < first + count; ++id) list.append(Value::dictionary({{"id", id}}));
    return list;
}

// Puts the data under the keys a default PagedList reads: items under msglist, the cursor under
// last_msgid, and whether more follow under next.
Value page(const Value& list, const Value& cursor, bool more) {
    return Value::dictionary({{"msglist", list}, {"last_msgid", cursor}, {"next", more}});
}

class PagedListTest : public CoreScreenTest {
protected:
    // Kept const so the tests can check that firstPage and nextPage never write a cursor into the
    // caller's dictionary.
    const Value params = Value::dictionary({{"guide_category_key", "msg"}});

    // Sends a call; the data it brings lands in `arrived` (nothing for a dropped outcome).
    void send(ApiCall call, std::function<void(const Value&)> arrived) {
        // Only the data callback matters here. The reply and error handlers are empty, so a
        // refused or failed call simply brings nothing.
        call.through(client).send(
            std::move(arrived), [](const ApiReply&) {}, [](const HttpError&) {});
    }
    // Reads a form field of the index-th request sent. "(none)" marks a field that was not sent at
    // all, which keeps it apart from a field sent empty.
    std::string sentField(std::size_t index, const std::string& name) const {
        const std::vector<HttpRequest> sent = http.requests();
        for (const auto& [key, value] : sent.at(index).form)
            if (key == name) return value;
        return "(none)";
    }

    HttpStandIn http;
    ApiClient client{http};
    PagedList list;
};

TEST_F(PagedListTest, PagesSendTheCursorOfThePageBeforeUntilNoMoreFollow) {
    send(list.firstPage("get_guide_msg_list", params), [&](const Value& data) { list.firstPageArrived(data); });
    http.answer(0, FixtureReply::ok(page(messages(101, 5), 105, true)));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(sentField(0, "last_msgid"), "(none)") << "a first page sends no cursor";
    EXPECT_EQ(sentField(0, "guide_category_key"), "msg");
    EXPECT_EQ(list.count(), 5u);
    // The cursor arrives as the number 105 and is kept as the text "105", which the next page
    // sends back.
    EXPECT_EQ(list.cursor(), "105");
    EXPECT_TRUE(list.hasMore());
    EXPECT_FALSE(params["last_msgid"].exists()) << "the caller's parameters are left as they were";

    send(list.nextPage("get_guide_msg_list", params), [&](const Value& data) { list.nextPageArrived(data); });
    // Here the cursor arrives as text. Either form gives the same cursor text.
    http.answer(1, FixtureReply::ok(page(messages(106, 2), "107", false)));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(sentField(1, "last_msgid"), "105");
    EXPECT_EQ(list.count(), 7u);
    EXPECT_EQ(list.items()[6]["id"], Value(107));
    EXPECT_EQ(list.cursor(), "107");
    EXPECT_FALSE(list.hasMore());

    // A refresh replaces the items; an empty first page keeps the cursor it had.
    send(list.firstPage("get_guide_msg_list", params), [&](const Value& data) { list.firstPageArrived(data); });
    http.answer(2, FixtureReply::ok(page(Value::array(), "", false)));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(sentField(2, "last_msgid"), "(none)");
    EXPECT_TRUE(list.isEmpty());
    // The refresh empties the items but keeps cursor "107", because an empty first page brings an
    // empty cursor that does not replace the one held.
    EXPECT_EQ(list.cursor(), "107");
}

TEST_F(PagedListTest, AFirstPageSendsAnEmptyCursorOnlyWhenItsKeysSaySo) {
    PagedList::Keys keys;
    keys.firstPageSendsEmptyCursor = true;
    PagedList guides(keys);
    // A cursor in the caller's own fields never reaches a first page.
    const Value withCursor = Value::dictionary({{"guide_category_key", "msg"}, {"last_msgid", "99"}});
    // Request 0 comes from `guides`, whose keys ask for an empty cursor. Request 1 comes from the
    // default list. Both drop the caller's "99".
    send(guides.firstPage("get_guide_msg_list", withCursor), [](const Value&) {});
    send(list.firstPage("get_guide_msg_list", withCursor), [](const Value&) {});
    EXPECT_EQ(sentField(0, "last_msgid"), "");
    EXPECT_EQ(sentField(1, "last_msgid"), "(none)");
}

TEST_F(PagedListTest, RepliesWithoutAListOrWithOddItemsLeaveOnlyRecords) {
    struct Case {
        const char* what;
        Value data;
        std::size_t count;
        bool more;
    };
    // A reply that is no dictionary gives nothing. A msglist that is not an array gives no items,
    // though next is still read. Items that are not records (1 and null) are dropped, so only id 2
    // remains. The text "1" as next counts as more.
    const Case cases[] = {
        {"no data", Value(), 0, false},
        {"a list that is no list", page(Value("101"), 101, true), 0, true},
        {"items that are no records",
         page(Value::array({Value(1), Value::dictionary({{"id", 2}}), Value::null()}), 2, false), 1, false},
        {"next as text", Value::dictionary({{"msglist", messages(1, 1)}, {"next", "1"}}), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedList fresh;
        fresh.firstPageArrived(c.data);
        EXPECT_EQ(fresh.count(), c.count);
        EXPECT_EQ(fresh.hasMore(), c.more);
    }
}

TEST_F(PagedListTest, CursorsGoBackAsDecimalText) {
    struct Case {
        Value cursor;
        std::string text;
    };
    // Whole numbers held as doubles print without a decimal point, even 1234567890123.0, which is
    // beyond a 32-bit int. Text passes through unchanged. Missing, null, bool and array cursors
    // give "".
    const Case cases[] = {
        {Value(105), "105"},
        {Value(105.0), "105"},
        {Value(1234567890123.0), "1234567890123"},
        {Value("m-105"), "m-105"},
        {Value(), ""},
        {Value::null(), ""},
        {Value(true), ""},
        {Value::array({Value(1)}), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PagedList::cursorText(c.cursor), c.text) << c.cursor.text();
}

TEST_F(PagedListTest, ANextPageAnsweredAfterARefreshIsDropped) {
    send(list.firstPage("get_guide_msg_list", params), [&](const Value& data) { list.firstPageArrived(data); });
    http.answer(0, FixtureReply::ok(page(messages(101, 5), 105, true)));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));

    int nextPages = 0;
    // Request 1 asks for the page after cursor 105. Request 2, the refresh, is sent before request
    // 1 is answered.
    send(list.nextPage("get_guide_msg_list", params), [&](const Value& data) {
        ++nextPages;
        list.nextPageArrived(data);
    });
    send(list.firstPage("get_guide_msg_list", params), [&](const Value& data) { list.firstPageArrived(data); });
    http.answer(2, FixtureReply::ok(page(messages(201, 3), 203, true)));
    // The refresh is answered before the older next page. The late page must then land nowhere,
    // neither appended nor replacing the refreshed list.
    http.answer(1, FixtureReply::ok(page(messages(106, 5), 110, false)));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));

    EXPECT_EQ(nextPages, 0) << "the old cursor's page lands in no list";
    // Only the refresh's three items and its cursor 203 remain.
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(list.cursor(), "203");
    EXPECT_TRUE(list.hasMore());
}

}  // namespace
