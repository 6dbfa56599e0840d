#pragma once
// The mobile-number check of the sign-in and profile screens: eleven ASCII digits, beginning 13, 15,
// 17, 18, 145 or 147.

#include <string_view>

class MobileNumber {
public:
    static bool isValid(std::string_view text);
};
