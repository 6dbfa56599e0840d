#pragma once
// Dialling a number from the app (a web page's phone link, a contact line): "telprompt://NUMBER" opens
// only for a number of digits, "+" and "-"; anything else dials nothing.

#include <string_view>

class PhoneDialer {
public:
    static void dial(std::string_view number);
};
