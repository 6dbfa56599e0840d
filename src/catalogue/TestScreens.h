#pragma once
// Puts the tests tab into the screen registry as the root of the second tab, and the exam and subject
// chooser ("ModifyExerciseVC", input modifyType) that the personal centre opens, and the category list of a
// test type ("TestDetailViewController", inputs title and dataArray) that only the scripted mode opens. Call
// it at start-up, after the home screens.

void registerTestScreens();
