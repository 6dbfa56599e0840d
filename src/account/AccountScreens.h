#pragma once
// Puts the account screens into the core's screen registry: the launch chooser "ChooseLoginVC", the
// personal centre "tempPersonalViewController" (over the tab bar's placeholder), and
// placeholders for the screens it opens ("GuideRegisterViewController", "LoginViewController",
// "AreaListViewController" with its `isTemp` input) until their own screens are registered over them.
// Call it at start-up, before the registrations of later subsystems.

void registerAccountScreens();
