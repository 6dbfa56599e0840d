#pragma once
// The knowledge-point tree of a question book (the wrong-question book and favourites alike), without
// views. Each top-level point is a section; a section's visible rows are a flat list: its top-level point
// and, below it, the descendants of opened points in tree order. Every node keeps its own opened mark, so
// a row that shifts when rows above it open or close keeps its state.
//
// Selecting a row opens a closed point (its children appear closed right below it) or closes an opened
// one together with its whole subtree. A leaf (no `points` list) and a point with an empty list open
// nothing. Entries that are not dictionaries are passed over.

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class BookTree {
public:
    class Node {
    public:
        explicit Node(Value record);

        // The point's dictionary from the reply.
        const Value& record() const { return record_; }
        long long level() const { return record_["level"].intValue(); }
        // The point has a `points` list (maybe empty): its icon shows opened or closed, a leaf's a dot.
        bool hasChildList() const { return record_["points"].isArray(); }
        bool isOpened() const { return opened_; }
        const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    private:
        friend class BookTree;
        Value record_;
        std::vector<std::unique_ptr<Node>> children_;
        bool opened_ = false;
    };

    // What a selection changed in its section. Inserted rows are positions after the change, in order;
    // removed rows are positions before it, in the order they leave: every point's descendants before
    // the point itself, deepest first.
    struct Change {
        std::vector<int> inserted;
        std::vector<int> removed;
        bool isEmpty() const { return inserted.empty() && removed.empty(); }
    };

    BookTree() = default;
    // The top-level points, as a list from the reply; anything else gives no sections.
    explicit BookTree(const Value& points);

    int sectionCount() const { return static_cast<int>(sections_.size()); }
    // 0 for a section that does not exist.
    int rowCount(int section) const;
    // Null for a row that does not exist.
    const Node* row(int section, int row) const;

    // Opens or closes the row's point; nothing for a leaf, an empty point or a row that does not exist.
    Change select(int section, int row);

private:
    struct Section {
        std::unique_ptr<Node> top;
        std::vector<Node*> rows;
    };
    static std::unique_ptr<Node> makeNode(const Value& record);
    // Closes the opened descendants of `node`, collecting the shown ones in the order they leave.
    static void closeBelow(Node& node, const std::vector<Node*>& rows, std::vector<Node*>& leaving);

    std::vector<Section> sections_;
};
