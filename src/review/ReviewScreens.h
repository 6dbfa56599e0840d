#pragma once
// Puts the review screens in place at start-up: the screens other subsystems open by name (the question
// books for home and the personal centre, each made without inputs and pushed with the bottom bar
// hidden), and the opener of the reports and the answer-analysis pager that the practice screens reach
// through ReviewOpener.
void registerReviewScreens();
