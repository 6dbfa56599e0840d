#pragma once
// The located and the chosen exam city, as the location fix and the city pickers leave them. Part of
// the shared AppUtils object.

#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

struct LocationState {
    Value currenLocation;  // the located city's name
    Value chooseLocation;  // the exam city the user chose (the user record's city_name)
    Value locationFailed;  // "" after a fix, else a status text that holds "定位"

    // True when locationFailed holds no "定位", i.e. after a successful fix.
    bool locationSuccess() const {
        const std::string status = locationFailed.serverText();
        return status.find("定位") == std::string::npos;
    }
};
