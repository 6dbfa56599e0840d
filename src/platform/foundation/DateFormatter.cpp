/*
 * Compiles a date pattern once into a list of elements, each either a run of one field letter with
 * its width or a literal string, then walks that list to format or parse. format() splits the time
 * into local calendar fields with localtime_r and pads each number to its width. parse() matches
 * literals exactly, reads digits for fields, checks the date with Calendar::daysInMonth and turns
 * the fields back into a time with mktime. The static format() builds a formatter for a single
 * call.
 */
#include "platform/foundation/DateFormatter.h"

#include <cmath>
#include <ctime>

#include "platform/foundation/Calendar.h"

namespace platform {

namespace {

bool isField(char c) { return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's'; }

// Zero-pads the magnitude to `width` digits with any minus sign in front: -5 at width 3 gives
// "-005"; a width below the digit count adds nothing.
void appendNumber(std::string& out, long long number, int width) {
    std::string digits = std::to_string(number < 0 ? -number : number);
    if (number < 0) out += '-';
    for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
    out += digits;
}

}  // namespace

DateFormatter::DateFormatter(std::string_view pattern) {
    // Adjacent literal text merges into one element, so the pattern "a'b'c" ends up as the single
    // literal "abc".
    auto addLiteral = [this](std::string_view text) {
        if (text.empty()) return;
        if (elements_.empty() || elements_.back().field != 0) elements_.push_back(Element{});
        elements_.back().literal += text;
    };
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (isField(c)) {
            std::size_t end = i;
            while (end < pattern.size() && pattern[end] == c) ++end;
            elements_.push_back(Element{c, static_cast<int>(end - i), {}});
            i = end;
        } else if (c == '\'') {
            // Outside a quoted section, two quotes in a row stand for one literal quote.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                addLiteral("'");
                i += 2;
                continue;
            }
            std::size_t end = ++i;
            std::string quoted;
            while (end < pattern.size()) {
                if (pattern[end] == '\'') {
                    // Inside quotes, '' is a quote and a lone ' ends the section; an unclosed
                    // quote runs to the end of the pattern.
                    if (end + 1 < pattern.size() && pattern[end + 1] == '\'') {
                        quoted += '\'';
                        end += 2;
                        continue;
                    }
                    break;
                }
                quoted += pattern[end++];
            }
            addLiteral(quoted);
            // Steps past the closing quote when there is one.
            i = end < pattern.size() ? end + 1 : end;
        } else {
            addLiteral(pattern.substr(i, 1));
            ++i;
        }
    }
}

std::string DateFormatter::format(double time) const {
    // Times are floored to whole seconds, so -0.5 falls in the second before the epoch.
    std::time_t seconds = static_cast<std::time_t>(std::floor(time));
    std::tm local{};
    localtime_r(&seconds, &local);
    std::string out;
    for (const Element& element : elements_) {
        switch (element.field) {
        case 0: out += element.literal; break;
        case 'y': {
            long long year = 1900LL + local.tm_year;
            if (element.width == 2) {
                // The year modulo 100 is kept non-negative: 2024 gives "24", and year -5 gives
                // "95".
                appendNumber(out, ((year % 100) + 100) % 100, 2);
            } else {
                // Other widths print the full year padded: "y" for 2024 gives "2024", and "yyyyy"
                // gives "02024".
                appendNumber(out, year, element.width);
            }
            break;
        }
        case 'M': appendNumber(out, local.tm_mon + 1, element.width); break;
        case 'd': appendNumber(out, local.tm_mday, element.width); break;
        case 'H': appendNumber(out, local.tm_hour, element.width); break;
        case 'm': appendNumber(out, local.tm_min, element.width); break;
        case 's': appendNumber(out, local.tm_sec, element.width); break;
        }
    }
    return out;
}

std::string DateFormatter::format(std::string_view pattern, double time) { return DateFormatter(pattern).format(time); }

std::optional<double> DateFormatter::parse(std::string_view text) const {
    // Fields absent from the pattern default to 1970-01-01 00:00:00 local time.
    long long year = 1970;
    int month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::size_t position = 0;
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        const Element& element = elements_[e];
        if (element.field == 0) {
            if (text.substr(position, element.literal.size()) != element.literal) return std::nullopt;
            position += element.literal.size();
            continue;
        }
        // Fields that touch another field (as in "yyyyMMdd") take exactly their width.
        bool fixedWidth =
            (e + 1 < elements_.size() && elements_[e + 1].field != 0) || (e > 0 && elements_[e - 1].field != 0);
        // In "yyyyMMdd", every field touches another, so "20240307" splits into 2024, 03 and 07;
        // in "d.M.yyyy", no field does, so "7.3.2024" parses.
        std::size_t start = position;
        long long number = 0;
        while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
            if (fixedWidth && position - start == static_cast<std::size_t>(element.width)) break;
            // Capping fields at nine digits also keeps `number` below 10^9, so it cannot overflow.
            if (position - start >= 9) return std::nullopt;  // no field is that long
            number = number * 10 + (text[position] - '0');
            ++position;
        }
        std::size_t digits = position - start;
        if (digits == 0 || (fixedWidth && digits != static_cast<std::size_t>(element.width))) return std::nullopt;
        switch (element.field) {
        // A "yy" field that read exactly two digits means 2000 plus them, so "24" gives 2024; a
        // free-standing "yy" that read more digits is a full year, so "1999" stays 1999.
        case 'y': year = element.width == 2 && digits == 2 ? 2000 + number : number; break;
        case 'M': month = static_cast<int>(number); break;
        case 'd': day = static_cast<int>(number); break;
        case 'H': hour = static_cast<int>(number); break;
        case 'm': minute = static_cast<int>(number); break;
        case 's': second = static_cast<int>(number); break;
        }
    }
    // Text left over after the last element fails the match.
    if (position != text.size()) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > Calendar::daysInMonth(year, month)) return std::nullopt;
    // Only digits are read, so values cannot be negative and only the upper bounds need checking;
    // a second of 60 is refused.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

    std::tm local{};
    local.tm_year = static_cast<int>(year - 1900);
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A tm_isdst of -1 lets mktime decide whether daylight saving applies at that local time.
    local.tm_isdst = -1;
    std::time_t result = std::mktime(&local);
    if (result == static_cast<std::time_t>(-1) && !(year == 1969 && month == 12 && day == 31)) {
        // -1 is also one second before the epoch in UTC; only trust it for that date.
        return std::nullopt;
    }
    return static_cast<double>(result);
}

}  // namespace platform
