#pragma once
// "关于我们": one or two logos with their captions, the application's version, a row that opens the
// application's store page for rating, and a free text. The logos are fetched when the screen opens and
// the screen is laid out once they all have come or failed (at once when there is none), since the logo
// row is sized from the pictures (AboutLayout).

#include <memory>
#include <string>

#include "core/ChildTwoViewController.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Image;
class Label;
}  // namespace platform

class AboutViewController : public ChildTwoViewController {
public:
    static constexpr const char* kTitle = "关于我们";

    // The about_us record {logos[{img, title}], content}; required before the screen is pushed.
    void setDataDic(const Value& record) { dataDic_ = record; }
    const Value& dataDic() const { return dataDic_; }

    void viewDidLoad() override;
    // Lays the screen out once every logo fetch has ended; before that it does nothing.
    void showView();
    // The rating row.
    void pfAction();

    bool laidOut() const { return laidOut_; }
    const std::shared_ptr<View>& logoView() const { return logoView_; }
    const std::shared_ptr<Label>& contentLabel() const { return contentLabel_; }

    // The about text as shown: every backslash-n taken as a line break.
    static std::string contentText(const Value& content);

    std::string typeName() const override { return "AboutViewController"; }

private:
    void logoArrived(std::size_t index, std::shared_ptr<Image> image);

    Value dataDic_;
    std::size_t started_ = 0;
    std::size_t end_ = 0;
    std::shared_ptr<Image> oneImage_;
    std::shared_ptr<Image> twoImage_;
    bool laidOut_ = false;
    std::shared_ptr<View> logoView_;
    std::shared_ptr<Label> contentLabel_;
};
