#pragma once
// Puts the tests tab into the screen registry as the root of the second tab, and the test report as a
// placeholder until its own screen is registered over it. Call it at start-up, after the home screens.

void registerTestScreens();
