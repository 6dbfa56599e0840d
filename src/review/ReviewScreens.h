#pragma once
// Puts the review screens in place at start-up: the screens other subsystems open by name (the question
// books and my notes for home and the personal centre, each made without inputs and pushed with the
// bottom bar hidden; the note editor, all notes of a question and the error report for the question
// pages), and the opener of the reports and the answer-analysis pager that the practice screens reach
// through ReviewOpener.
void registerReviewScreens();
