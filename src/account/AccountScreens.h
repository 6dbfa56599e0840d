#pragma once
// Puts the account screens into the core's screen registry: the launch chooser "ChooseLoginVC", the
// sign-in screens "LoginViewController" and "searchPwdViewController", registration
// "GuideRegisterViewController", the in-app sign-in "OldLoginVC" and recovery "OldSearchPwdVC", guest
// completion "CompleteDataVC" (inputs `hiddenLogin`, `needChangeStatus`), the city picker "AreaListViewController" (input `isTemp`, callback
// `cityBlock`), and the personal centre "tempPersonalViewController" with its details and editors.
// Call it at start-up, before the registrations of later subsystems.

void registerAccountScreens();
