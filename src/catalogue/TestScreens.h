#pragma once
// Puts the tests tab into the screen registry as the root of the second tab. Call it at start-up, after
// the home screens.

void registerTestScreens();
