// The books' tree model as a table of taps: which rows a section shows after them, each with its mark
// ("+" opened, "-" closed, "." a leaf), and what the last tap changed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "review/BookTree.h"
#include "platform/UsingPlatform.h"

namespace {

// 会计概述 (A) with a point of two leaves (A1), an empty point (A2), a leaf (A3) and a point of one
// leaf (A4); a leaf chapter (B); an entry that is no point.
const char* kPoints = R"([
  {"id": 1, "name": "A", "level": 1, "points": [
    {"id": 11, "name": "A1", "level": 2, "points": [
      {"id": 111, "name": "A1a", "level": 3}, {"id": 112, "name": "A1b", "level": 3}]},
    {"id": 12, "name": "A2", "level": 2, "points": []},
    {"id": 13, "name": "A3", "level": 2, "points": "none"},
    {"id": 14, "name": "A4", "level": 2, "points": [{"id": 141, "name": "A4a", "level": 3}]}]},
  {"id": 2, "name": "B", "level": 1},
  "not a point"
])";

std::string shown(const BookTree& tree, int section) {
    std::string rows;
    for (int row = 0; row < tree.rowCount(section); ++row) {
        const BookTree::Node* node = tree.row(section, row);
        if (!rows.empty()) rows += " ";
        rows += node->record()["name"].text() + (!node->hasChildList() ? "." : node->isOpened() ? "+" : "-");
    }
    return rows;
}

TEST(BookTreeTest, TapsOpenAndCloseRowsAsTheTableShows) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> taps;  // section, row
        std::string rows;                       // of section 0 afterwards
        std::vector<int> inserted;              // by the last tap
        std::vector<int> removed;
    };
    const Case cases[] = {
        {"nothing tapped", {}, "A-", {}, {}},
        {"a chapter opens on its points, closed", {{0, 0}}, "A+ A1- A2- A3. A4-", {1, 2, 3, 4}, {}},
        {"nested open", {{0, 0}, {0, 1}}, "A+ A1+ A1a. A1b. A2- A3. A4-", {2, 3}, {}},
        {"a leaf is inert", {{0, 0}, {0, 3}}, "A+ A1- A2- A3. A4-", {}, {}},
        {"an empty point is inert", {{0, 0}, {0, 2}}, "A+ A1- A2- A3. A4-", {}, {}},
        {"closing a chapter takes its subtree, deepest rows first",
         {{0, 0}, {0, 1}, {0, 6}, {0, 0}},
         "A-",
         {},
         {2, 3, 1, 4, 5, 7, 6}},
        {"closing an inner point takes its rows only", {{0, 0}, {0, 1}, {0, 1}}, "A+ A1- A2- A3. A4-", {}, {2, 3}},
        {"marks stay with their rows when rows above open",
         {{0, 0}, {0, 4}, {0, 1}},
         "A+ A1+ A1a. A1b. A2- A3. A4+ A4a.",
         {2, 3},
         {}},
        {"and when rows above close", {{0, 0}, {0, 4}, {0, 1}, {0, 1}}, "A+ A1- A2- A3. A4+ A4a.", {}, {2, 3}},
        {"a shifted opened row closes where it shows",
         {{0, 0}, {0, 4}, {0, 1}, {0, 6}},
         "A+ A1+ A1a. A1b. A2- A3. A4-",
         {},
         {7}},
        {"points closed with their chapter open closed again",
         {{0, 0}, {0, 1}, {0, 0}, {0, 0}},
         "A+ A1- A2- A3. A4-",
         {1, 2, 3, 4},
         {}},
        {"rows that do not exist are inert", {{0, 9}, {0, -1}, {7, 0}, {-1, 0}}, "A-", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BookTree tree(Value::fromJson(kPoints));
        BookTree::Change last;
        for (const auto& [section, row] : c.taps) last = tree.select(section, row);
        EXPECT_EQ(shown(tree, 0), c.rows);
        EXPECT_EQ(last.inserted, c.inserted);
        EXPECT_EQ(last.removed, c.removed);
    }
}

TEST(BookTreeTest, OneSectionPerTopLevelPointAndNothingFromAReplyThatIsNoList) {
    BookTree tree(Value::fromJson(kPoints));
    EXPECT_EQ(tree.sectionCount(), 2);
    EXPECT_EQ(shown(tree, 1), "B.");
    EXPECT_TRUE(tree.select(1, 0).isEmpty());
    EXPECT_EQ(tree.rowCount(2), 0);
    EXPECT_EQ(tree.row(2, 0), nullptr);

    for (const char* reply : {R"({"id": 1})", "null", "[]", R"("text")"}) {
        EXPECT_EQ(BookTree(Value::fromJson(reply)).sectionCount(), 0) << reply;
    }
}

}  // namespace
