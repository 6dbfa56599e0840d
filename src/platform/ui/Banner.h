#pragma once
// A notification banner across the top of its host view: an error or a success, with a title and an
// optional subtitle. BannerPresenter places, times and removes banners.

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {

class Label;

enum class BannerKind { Error, Success };

class Banner : public View {
public:
    Banner(BannerKind kind, std::string title, std::string subtitle = "");
    ~Banner() override;

    BannerKind kind() const { return kind_; }
    const std::string& title() const { return title_; }
    const std::string& subtitle() const { return subtitle_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Label>& subtitleLabel() const { return subtitleLabel_; }

    // Lays the banner out across `width`, below the status bar, and sizes it to its text.
    void fitToWidth(double width, double topInset);

    std::string typeName() const override { return "Banner"; }

private:
    BannerKind kind_;
    std::string title_;
    std::string subtitle_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> subtitleLabel_;
};

}  // namespace platform
