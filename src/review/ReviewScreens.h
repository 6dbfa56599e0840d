#pragma once
// Registers the screens of the review subsystem that other subsystems open by name (the question books
// for home and the personal centre), each made without inputs and pushed with the bottom bar hidden.
void registerReviewScreens();
