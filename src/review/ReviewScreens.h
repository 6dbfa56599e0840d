#pragma once
// Puts the review screens in place at start-up: the reports and the answer-analysis pager that the
// practice screens open through ReviewOpener.
void registerReviewScreens();
