#pragma once
// The guide messages of the sample service, written for this stand-in: two guide categories ("msg"
// 备考 with three pages of messages, "reg" 官方 with two), cards with no picture, one picture
// (wide, tall or square) and four pictures, and the pictures themselves by name and size (author icons,
// full pictures and their thumbnails). Tables of their own in the shared database.

class SampleDatabase;

class SampleGuideContent {
public:
    // The category keys, which the exam structure's guide_category lists.
    static constexpr const char* kStudyKey = "msg";
    static constexpr const char* kOfficialKey = "reg";

    // Creates the missing tables and seeds empty ones; existing messages are kept. A database seeded
    // with other guide categories gets these two in their place, so every category has messages.
    static void createAndSeed(SampleDatabase& db);
};
