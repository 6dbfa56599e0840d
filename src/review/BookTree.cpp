/*
 * Builds owned node trees from the reply's point dictionaries and keeps, for each section, a flat
 * vector of raw pointers to the rows shown. The unique_ptrs own every node, while the rows vector
 * only points at them. select edits that vector in place and reports the positions it touched, so
 * a table can replay the same inserts and removals.
 */
#include "review/BookTree.h"

#include <algorithm>

BookTree::Node::Node(Value record) : record_(std::move(record)) {}

BookTree::BookTree(const Value& points) {
    for (const Value& point : points.items()) {
        // A non-dictionary entry makes no section, so section numbers count only the dictionaries.
        if (!point.isDictionary()) continue;
        Section section;
        section.top = makeNode(point);
        // A section starts with only its top point shown.
        section.rows.push_back(section.top.get());
        sections_.push_back(std::move(section));
    }
}

std::unique_ptr<BookTree::Node> BookTree::makeNode(const Value& record) {
    auto node = std::make_unique<Node>(record);
    const Value children = record["points"];
    for (const Value& child : children.items())
        if (child.isDictionary()) node->children_.push_back(makeNode(child));
    return node;
}

int BookTree::rowCount(int section) const {
    if (section < 0 || section >= sectionCount()) return 0;
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].rows.size());
}

const BookTree::Node* BookTree::row(int section, int row) const {
    if (row < 0 || row >= rowCount(section)) return nullptr;
    return sections_[static_cast<std::size_t>(section)].rows[static_cast<std::size_t>(row)];
}

BookTree::Change BookTree::select(int section, int row) {
    Change change;
    if (row < 0 || row >= rowCount(section)) return change;
    std::vector<Node*>& rows = sections_[static_cast<std::size_t>(section)].rows;
    Node& node = *rows[static_cast<std::size_t>(row)];
    // A node with no child nodes changes nothing, whether it is a leaf or has an empty list.
    if (node.children_.empty()) return change;

    if (node.opened_) {
        std::vector<Node*> leaving;
        closeBelow(node, rows, leaving);
        node.opened_ = false;
        // Positions are looked up before erase_if runs, so they are positions in the old list,
        // taken in closeBelow's order with descendants before their point.
        for (Node* gone : leaving)
            change.removed.push_back(static_cast<int>(std::find(rows.begin(), rows.end(), gone) - rows.begin()));
        std::erase_if(rows, [&leaving](Node* shown) {
            return std::find(leaving.begin(), leaving.end(), shown) != leaving.end();
        });
        return change;
    }

    node.opened_ = true;
    // Each child goes in right after the one before it, so opening row 2 with three children
    // inserts at 3, 4 and 5.
    auto at = rows.begin() + row + 1;
    for (const auto& child : node.children_) {
        child->opened_ = false;
        change.inserted.push_back(static_cast<int>(at - rows.begin()));
        at = rows.insert(at, child.get()) + 1;
    }
    return change;
}

void BookTree::closeBelow(Node& node, const std::vector<Node*>& rows, std::vector<Node*>& leaving) {
    for (const auto& child : node.children_) {
        if (child->opened_) closeBelow(*child, rows, leaving);
        child->opened_ = false;
        // Only nodes actually in the list are collected; closed descendants further down are reset
        // but not reported.
        if (std::find(rows.begin(), rows.end(), child.get()) != rows.end()) leaving.push_back(child.get());
    }
}
