/*
 * show reuses the first HUD among the host's direct subviews, or makes one, and stretches it over
 * the host. hide removes that HUD, and layoutSubviews centres the box in the HUD and the spinner
 * in the box.
 */
#include "platform/ui/ProgressHUD.h"

#include "platform/ui/ActivityIndicatorView.h"

namespace platform {

namespace {
constexpr double kBoxSide = 80;
}  // namespace

std::shared_ptr<ProgressHUD> ProgressHUD::forView(const std::shared_ptr<View>& host) {
    if (!host) return nullptr;
    for (const auto& v : host->subviews()) {
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(v)) return hud;
    }
    return nullptr;
}

std::shared_ptr<ProgressHUD> ProgressHUD::show(const std::shared_ptr<View>& host, bool /*animated*/) {
    if (!host) return nullptr;
    auto hud = forView(host);
    if (!hud) {
        hud = std::make_shared<ProgressHUD>();
        // Only show puts the box into a new HUD; the spinner is already animating inside it from
        // the constructor.
        hud->addSubview(hud->box_);
    }
    hud->setFrame(Rect(Point{}, host->bounds().size));
    // Shown again, it comes to the front over whatever the host gained meanwhile.
    host->addSubview(hud);
    hud->layoutSubviews();
    return hud;
}

bool ProgressHUD::hide(const std::shared_ptr<View>& host, bool /*animated*/) {
    auto hud = forView(host);
    if (!hud) return false;
    hud->removeFromSuperview();
    return true;
}

ProgressHUD::ProgressHUD()
    : box_(std::make_shared<View>()),
      spinner_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge)) {
    box_->setBackgroundColor(Color::black().withAlpha(0.8));
    box_->setCornerRadius(10);
    spinner_->sizeToFit();
    spinner_->startAnimating();
    box_->addSubview(spinner_);
}

ProgressHUD::~ProgressHUD() = default;

void ProgressHUD::layoutSubviews() {
    const Rect b = bounds();
    // The 80-point box is centred in the host, so a 320×480 host puts it at (120, 200); the
    // spinner is centred inside at its sized-to-fit size.
    box_->setFrame(Rect((b.width() - kBoxSide) / 2, (b.height() - kBoxSide) / 2, kBoxSide, kBoxSide));
    const Size s = spinner_->frame().size;
    spinner_->setFrame(Rect((kBoxSide - s.width) / 2, (kBoxSide - s.height) / 2, s.width, s.height));
}

}  // namespace platform
