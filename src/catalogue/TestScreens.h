#pragma once
// Puts the tests tab into the screen registry as the root of the second tab, and the test report as a
// placeholder (opened through ReviewOpener's stand-in) until its own screen replaces it. Call it at
// start-up, after the home screens.

void registerTestScreens();
