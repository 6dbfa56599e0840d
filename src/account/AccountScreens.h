#pragma once
// Puts the account screens into the core's screen registry: the launch chooser "ChooseLoginVC", the
// sign-in screens "LoginViewController" and "searchPwdViewController", the city picker
// "AreaListViewController" (inputs `isTemp`, callback `cityBlock`), and a placeholder for
// "GuideRegisterViewController" until its own screen is registered over it.
// Call it at start-up, before the registrations of later subsystems.

void registerAccountScreens();
