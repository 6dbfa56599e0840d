#pragma once
// Puts the account screens into the core's screen registry: the launch chooser "ChooseLoginVC", the
// sign-in screens "LoginViewController" and "searchPwdViewController", and placeholders for the
// screens not built yet ("GuideRegisterViewController", "AreaListViewController" with its `isTemp`
// input) until their own screens are registered over them.
// Call it at start-up, before the registrations of later subsystems.

void registerAccountScreens();
