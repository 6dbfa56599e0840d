/*
 * Picks the row's state in order: a successful location first, then the exact locating text as
 * status, and any other status as a failure shown with the retry suffix.
 */
#include "account/CurrentCityRow.h"

CurrentCityRow CurrentCityRow::make(const Value& currenLocation, const Value& locationFailed, bool locationSuccess,
                                    const Value& chooseLocation) {
    CurrentCityRow row;
    if (locationSuccess) {
        row.state = State::Located;
        row.text = currenLocation.text();
        row.detail = kLocatedSuffix;
        // A blank located name never gets the checkmark.
        row.checkmark = !currenLocation.isBlank() && currenLocation.text() == chooseLocation.text();
    } else if (locationFailed.isText() && locationFailed.string() == kLocatingText) {
        row.state = State::Locating;
        row.text = kLocatingText;
    } else {
        row.state = State::Failed;
        row.text = locationFailed.text();
        row.detail = kRetrySuffix;
    }
    return row;
}
