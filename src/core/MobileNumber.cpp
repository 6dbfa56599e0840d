/*
 * Length is checked first and digits second, so text[1] and text[2] always exist when the prefix
 * is read. For example, "14512345678" passes and "14612345678" fails.
 */
#include "core/MobileNumber.h"

bool MobileNumber::isValid(std::string_view text) {
    if (text.size() != 11) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    if (text[0] != '1') return false;
    switch (text[1]) {
    case '3':
    case '5':
    case '7':
    case '8': return true;
    case '4': return text[2] == '5' || text[2] == '7';
    default: return false;
    }
}
