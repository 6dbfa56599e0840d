#pragma once
// What the app reads of the device: its model (a setting, "Linux" by default), whether the screen is
// as narrow as the smallest phone's, and the present moment as the clock of the main run loop tells it.
// App code reads the time only here (a manual clock in tests), and schedules only through timers it owns.

#include <string>

class DeviceFacts {
public:
    static std::string model();
    static void setModel(std::string model);
    // A screen at most 320 points wide.
    static bool isNarrowScreen();
    // The present moment, in seconds since 1970.
    static double currentTime();
    // The present moment in local time, written with a DateFormatter pattern.
    static std::string now(const char* pattern);
};
