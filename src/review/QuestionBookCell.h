#pragma once
// A row of a question book, shared by the wrong-question book and favourites: the connector line down
// the tree, the open/closed icon, the point's name and count, in the wrong-question book the bar of its
// three state shares, and the practice button (its title, in a clear colour, is the point's id).
// The parts are made once per reusable row and placed by BookRowLayout.

#include <functional>
#include <memory>

#include "platform/ui/TableViewCell.h"
#include "review/BookRowLayout.h"
#include "review/BookTree.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace platform

class QuestionBookCell : public TableViewCell {
public:
    static constexpr int kConnectorTag = 5001;
    static constexpr int kIconTag = 5002;
    static constexpr int kNameTag = 5003;
    static constexpr int kCountTag = 5004;
    static constexpr int kPractiseTag = 5005;
    static constexpr int kSeparatorTag = 5006;
    static constexpr int kFirstBarTag = 6001;  // 6001, 6002, 6003: the "2", "1" and "0" shares

    // The practice button was tapped on the row of the point with this id.
    using Practise = std::function<void(long long pointId)>;

    QuestionBookCell(BookRowLayout::Book book, std::string reuseIdentifier);

    // A reusable row of the book from the table, or a new one.
    static std::shared_ptr<QuestionBookCell> cellWithTableView(TableView& table, BookRowLayout::Book book);

    // Shows the point at `row` of a section of `rowCount` rows, in a table `width` wide.
    void fill(const BookTree::Node& node, int row, int rowCount, double width);
    void setOnPractise(Practise practise) { onPractise_ = std::move(practise); }

    const std::shared_ptr<Button>& practiseButton() const { return practise_; }

private:
    void build();

    BookRowLayout::Book book_;
    std::shared_ptr<ImageView> connector_;
    std::shared_ptr<ImageView> icon_;
    std::shared_ptr<Label> name_;
    std::shared_ptr<Label> count_;
    std::vector<std::shared_ptr<ImageView>> bar_;
    std::shared_ptr<Button> practise_;
    std::shared_ptr<ImageView> separator_;
    long long pointId_ = 0;
    Practise onPractise_;
};
