#pragma once
// Formats and parses times (seconds since the Unix epoch, as the run loop's clock gives them) in local
// time with a fixed pattern. Pattern letters: y (calendar year; "yy" is its last two digits), M (month),
// d (day), H (hour 0-23), m (minute), s (second); the letter count is the least number of digits.
// Anything else is literal text, and text in single quotes is literal too ("''" is a quote).
// Years are always calendar years, never the week-based year.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DateFormatter {
public:
    explicit DateFormatter(std::string_view pattern);

    std::string format(double time) const;
    // The time the text stands for, or nothing when it does not match the pattern or names no real
    // date (month 13, February 30th). Fields that touch another field take exactly their width in digits;
    // others take one digit or more.
    std::optional<double> parse(std::string_view text) const;

    static std::string format(std::string_view pattern, double time);

private:
    struct Element {
        char field = 0;  // 0 for literal text
        int width = 0;
        std::string literal;
    };
    std::vector<Element> elements_;
};

}  // namespace platform
