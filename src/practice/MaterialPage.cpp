/*
 * Builds a material page from a vertical pane holding the material's DataView and a container with
 * the drag handle above a sideways pager of one QuestionTable per question. A single
 * DividerDrag::Layout sets every frame through apply: first from DividerDrag::initial, then from
 * each pan step. A pan replays its total translation against the layout saved when it began, and
 * the last layout stays stored on the page.
 */
#include "practice/MaterialPage.h"

#include "core/DataView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "practice/QuestionTable.h"
#include "platform/UsingPlatform.h"

MaterialPage::MaterialPage(QuestionPageHost& host, std::size_t pageIndex, Rect frame)
    : View(frame), host_(host), pageIndex_(pageIndex) {}

std::shared_ptr<MaterialPage> MaterialPage::create(QuestionPageHost& host, std::size_t pageIndex, Rect frame,
                                                   const Value& info, std::size_t firstQuestion,
                                                   std::size_t questionCount,
                                                   std::weak_ptr<ScrollViewDelegate> pagerDelegate) {
    // The page is already owned by a shared pointer when build runs, because build takes a weak
    // reference to it through self() for the pan handler.
    auto page = std::make_shared<MaterialPage>(host, pageIndex, frame);
    page->build(info, firstQuestion, questionCount, std::move(pagerDelegate));
    return page;
}

void MaterialPage::build(const Value& info, std::size_t firstQuestion, std::size_t questionCount,
                         std::weak_ptr<ScrollViewDelegate> pagerDelegate) {
    const double width = frame().width();
    const double height = frame().height();
    // The pane and the handle both carry this tag; the pager uses its own base.
    const int tag = kPaneTagBase + static_cast<int>(pageIndex_);
    setBackgroundColor(Color::clear());

    pane_ = std::make_shared<ScrollView>();
    pane_->setTag(tag);
    pane_->setBackgroundColor(Color::fromHex(0xf7f7f7));
    pane_->setShowsHorizontalScrollIndicator(false);
    material_ = std::make_shared<DataView>();
    material_->setData(info["info"], host_.pageMeasurer());
    pane_->addSubview(material_);
    // Content width 0 keeps the pane from scrolling sideways; DividerDrag reads this content
    // height back on every pan.
    pane_->setContentSize(Size{0, material_->viewHeight()});
    addSubview(pane_);

    container_ = std::make_shared<View>();
    container_->setTag(kContainerTag);
    container_->setBackgroundColor(Color::clear());
    addSubview(container_);

    handle_ = std::make_shared<View>(Rect(0, 0, width, DividerDrag::kHandleHeight));
    handle_->setTag(tag);
    handle_->setBackgroundColor(Color::clear());
    handle_->setUserInteractionEnabled(true);
    auto line = std::make_shared<View>(Rect(0, 29.5, width, 0.5));
    line->setBackgroundColor(Color::lightGray());
    handle_->addSubview(line);
    auto grip = std::make_shared<ImageView>(Rect((width - 73) / 2, 9.5, 73, 20));
    grip->setImage(Image::named("pan_img"));
    handle_->addSubview(grip);
    // Weak capture: the page owns the handle, which owns the recognizer and this closure, so a
    // strong capture would keep the page alive.
    std::weak_ptr<MaterialPage> weak = self<MaterialPage>();
    handle_->addGestureRecognizer(std::make_shared<PanGestureRecognizer>([weak](PanGestureRecognizer& pan) {
        if (auto page = weak.lock()) page->handlePan(pan);
    }));
    container_->addSubview(handle_);

    pager_ = std::make_shared<ScrollView>();
    pager_->setTag(kPagerTagBase + static_cast<int>(pageIndex_));
    pager_->setPagingEnabled(true);
    pager_->setBounces(false);
    pager_->setShowsHorizontalScrollIndicator(false);
    pager_->setShowsVerticalScrollIndicator(false);
    pager_->setDelegate(std::move(pagerDelegate));
    container_->addSubview(pager_);
    for (std::size_t j = 0; j < questionCount; ++j) {
        auto table = QuestionTable::create(host_, firstQuestion + j, Rect());
        tables_.push_back(table);
        pager_->addSubview(table);
    }
    apply(DividerDrag::initial(material_->viewHeight(), height));
}

void MaterialPage::apply(const DividerDrag::Layout& layout) {
    layout_ = layout;
    const double width = frame().width();
    pane_->setFrame(Rect(0, 0, width, layout.paneHeight));
    container_->setFrame(Rect(0, layout.containerY, width, layout.containerHeight));
    pager_->setFrame(Rect(0, DividerDrag::kHandleHeight, width, layout.pagerHeight()));
    // Tables, created with empty frames, sit side by side one page width apart; at width 375 with
    // three tables the content is 1125 wide and table 2 starts at x 750.
    pager_->setContentSize(Size{width * static_cast<double>(tables_.size()), 0});
    for (std::size_t k = 0; k < tables_.size(); ++k)
        tables_[k]->setFrame(Rect(static_cast<double>(k) * width, 0, width, layout.pagerHeight()));
}

void MaterialPage::showQuestion(std::size_t indexInPage, bool animated) {
    if (indexInPage >= tables_.size()) return;
    // Uses the spacing apply gives the tables, so each offset lands on exactly one table.
    pager_->setContentOffset(Point{static_cast<double>(indexInPage) * frame().width(), 0}, animated);
}

void MaterialPage::handlePan(PanGestureRecognizer& pan) {
    switch (pan.state()) {
    // The start layout is kept so each Changed step is computed from it with the total
    // translation, not added onto the previous step.
    case GestureState::Began: dragStart_ = layout_; return;
    case GestureState::Changed: {
        const auto result =
            DividerDrag::handlePan(pan.translationInView(handle_).y, dragStart_, pane_->contentSize().height,
                                   frame().height(), host_.pageIsBottomBarHidden());
        if (!result) return;
        apply(result->layout);
        // Keep leaves the bottom bar alone; any other answer hides or shows it through the host.
        if (result->bar != DividerDrag::Bar::Keep) host_.pageBottomBarHidden(result->bar == DividerDrag::Bar::Hide);
        return;
    }
    // Ended and cancelled drags change nothing, so the divider stays where the last Changed step
    // put it.
    default: return;
    }
}
