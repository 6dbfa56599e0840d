#pragma once
// Puts the practice screens into the screen registry: "YDCSViewController", the start and resume
// operations ("starExeWithParams", "resumeExeWithData", see ExerciseStarter.h), and placeholders for the
// screens practice opens that later parts build ("WriteNotesVC", "AllNotesVC", "CorrectionVC"), which
// their own registrations replace. The reports and the analysis pager are reached through ReviewOpener.
// Call it at start-up after the home shell's and before those of later subsystems.

void registerPracticeScreens();
