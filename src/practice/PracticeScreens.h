#pragma once
// Puts the practice screens into the screen registry: "YDCSViewController", the start and resume
// operations ("starExeWithParams", "resumeExeWithData", see ExerciseStarter.h). The note editor, all
// notes and the error report are the review screens' registrations; the reports and the analysis pager
// are reached through ReviewOpener.
// Call it at start-up after the home shell's and before those of later subsystems.

void registerPracticeScreens();
