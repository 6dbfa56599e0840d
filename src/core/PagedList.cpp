/*
 * Turns a params dictionary into page requests by copying it and then setting or removing the
 * cursor field, and ties each request to the list's LatestLoad. Replies are folded into the item
 * array. A first page starts a new load and resets the items; a next page only appends and moves
 * the cursor.
 */
#include "core/PagedList.h"

#include <cmath>
#include <cstdio>

std::string PagedList::cursorText(const Value& value) {
    if (value.isInteger() || value.isText()) return value.text();
    if (value.isDouble()) {
        const double number = value.doubleValue();
        // Whole doubles below 1e18 print without a fraction, so 1234.0 becomes "1234". Values like
        // 12.5, NaN or 1e20 fall back to the value's own text.
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e18) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.0f", number);
            return buffer;
        }
        return value.text();
    }
    return std::string();
}

Value PagedList::withCursor(const Value& params, const std::string* cursor) const {
    // The deep copy leaves the caller's dictionary untouched when the cursor field is set or
    // removed.
    Value fields = params.isDictionary() ? params.deepCopy() : Value::dictionary();
    if (cursor) fields.set(keys_.cursorField, *cursor);
    else fields.remove(keys_.cursorField);
    return fields;
}

ApiCall PagedList::firstPage(std::string_view function, const Value& params) {
    load_.start();
    // `empty` outlives the ApiCall construction, which is where the pointer is read.
    const std::string empty;
    ApiCall call(function, withCursor(params, keys_.firstPageSendsEmptyCursor ? &empty : nullptr));
    call.latestOf(load_);
    return call;
}

ApiCall PagedList::nextPage(std::string_view function, const Value& params) const {
    ApiCall call(function, withCursor(params, &cursor_));
    call.latestOf(load_);
    return call;
}

void PagedList::append(const Value& list) {
    for (const Value& item : list.items())
        if (item.isDictionary()) items_.append(item);
}

bool PagedList::firstPageArrived(const Value& data) {
    const Value list = data[keys_.list];
    items_ = Value::array();
    // An empty first page leaves the old cursor in place and only clears the items.
    if (list.count() > 0) {
        cursor_ = cursorText(data[keys_.cursor]);
        append(list);
    }
    more_ = data[keys_.more].boolValue();
    // more_ is read whether or not items came, so an empty first page with "next" true still
    // reports more.
    return !isEmpty();
}

void PagedList::nextPageArrived(const Value& data) {
    cursor_ = cursorText(data[keys_.cursor]);
    append(data[keys_.list]);
    more_ = data[keys_.more].boolValue();
}
