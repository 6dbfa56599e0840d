#pragma once
// What the service takes as a form field: well-formed UTF-8 without NUL, key and value alike, after
// percent-decoding. The stores keep fields as SQLite text and JSON records, where other bytes cannot be
// read back as they were sent (a NUL cuts a record's text short, a stray byte becomes U+FFFD or a row
// other readers refuse), so such a request is refused before any store sees it.

#include <map>
#include <string>
#include <string_view>

class SampleFieldText {
public:
    static bool isText(std::string_view text);
    // True when every key and every value is text.
    static bool allText(const std::multimap<std::string, std::string>& fields);
};
