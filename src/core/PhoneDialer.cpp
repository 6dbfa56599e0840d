/*
 * Opens a telprompt URL only for a non-empty number made of digits, "+" and "-"; any other input
 * dials nothing.
 */
#include "core/PhoneDialer.h"

#include <string>

#include "platform/ui/Application.h"
#include "platform/UsingPlatform.h"

void PhoneDialer::dial(std::string_view number) {
    if (number.empty()) return;
    for (char c : number)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-')) return;
    Application::shared().openURL("telprompt://" + std::string(number));
}
