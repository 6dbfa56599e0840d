#pragma once
// The demo account's question books, seeded once into a new database (or one whose demo account has
// never practised): wrong questions in each of the three states, spread over the chapters of its subject,
// made of answers as the practice functions store them (a wrong answer, then one or two right ones), and
// a few favourites and two notes. Runs while the store opens, before it serves.
class SampleAccountStore;
class SampleDatabase;
class SampleNoteStore;
class SamplePracticeStore;

namespace SampleBookSeed {
void seedDemo(SampleDatabase& db, SamplePracticeStore& practice, SampleAccountStore& accounts, SampleNoteStore& notes);
}  // namespace SampleBookSeed
