#pragma once
// A project's cover tile: a book-like picture with the project's title and short title, and, as the
// detailed tile, its description and its suite and question counts beside it. No screen shows it yet;
// each build step runs once.

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

class BookView : public View {
public:
    static constexpr double kTileWidth = 80;
    static constexpr double kTileHeight = 110;

    // The plain tile, 80 × 110 at `origin`.
    static std::shared_ptr<BookView> initWithFrame(Point origin, const Value& project);
    // The tile in `frame`; a non-zero `bookType` adds the details.
    static std::shared_ptr<BookView> initWithFrame(Rect frame, const Value& project, int bookType);

    const Value& dataDic() const { return dataDic_; }
    int bookType() const { return bookType_; }
    bool endLoadSetUpView() const { return endLoadSetUpView_; }
    bool endLoadSetUpDetailView() const { return endLoadSetUpDetailView_; }

    void setUpView();
    void setUpDetailView();
    // The tile's tap.
    void bookViewAction() {}

    std::string typeName() const override { return "BookView"; }

private:
    BookView(Rect frame, Value project, int bookType);

    Value dataDic_;
    int bookType_ = 0;
    bool endLoadSetUpView_ = false;
    bool endLoadSetUpDetailView_ = false;
};
