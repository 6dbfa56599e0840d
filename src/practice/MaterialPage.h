#pragma once
// A page of a shared material: the material in a scrollable pane at the top, the handle bar ("pan_img")
// the user drags to share the page between material and questions (DividerDrag's rules), and under it a
// pager of the material's question tables. The divider keeps its place when the user pages away and back.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "practice/DividerDrag.h"
#include "practice/QuestionPageHost.h"
#include "platform/UsingPlatform.h"

class DataView;
namespace platform {
class PanGestureRecognizer;
}
class QuestionTable;
namespace platform {
class ScrollView;
class ScrollViewDelegate;
}  // namespace platform

class MaterialPage : public View {
public:
    static constexpr int kPaneTagBase = 5000;
    static constexpr int kContainerTag = 666;
    static constexpr int kPagerTagBase = 1001;

    // Page `pageIndex` of the info pager, `pageHeight` high, showing the material of `info` (the whole info
    // as the suite holds it; its `info` is the material) and the questions at positions firstQuestion …
    // firstQuestion + questionCount − 1. `pagerDelegate` hears the question pager's scrolling.
    static std::shared_ptr<MaterialPage> create(QuestionPageHost& host, std::size_t pageIndex, Rect frame,
                                                const Value& info, std::size_t firstQuestion, std::size_t questionCount,
                                                std::weak_ptr<ScrollViewDelegate> pagerDelegate);

    MaterialPage(QuestionPageHost& host, std::size_t pageIndex, Rect frame);

    const std::shared_ptr<ScrollView>& pane() const { return pane_; }
    const std::shared_ptr<DataView>& material() const { return material_; }
    const std::shared_ptr<View>& container() const { return container_; }
    const std::shared_ptr<View>& handle() const { return handle_; }
    const std::shared_ptr<ScrollView>& pager() const { return pager_; }
    const std::vector<std::shared_ptr<QuestionTable>>& tables() const { return tables_; }
    const DividerDrag::Layout& layout() const { return layout_; }

    // Shows question `indexInPage` of the material (checked).
    void showQuestion(std::size_t indexInPage, bool animated);

    std::string typeName() const override { return "MaterialPage"; }

private:
    void build(const Value& info, std::size_t firstQuestion, std::size_t questionCount,
               std::weak_ptr<ScrollViewDelegate> pagerDelegate);
    void handlePan(PanGestureRecognizer& pan);
    void apply(const DividerDrag::Layout& layout);

    QuestionPageHost& host_;
    std::size_t pageIndex_;
    std::shared_ptr<ScrollView> pane_;
    std::shared_ptr<DataView> material_;
    std::shared_ptr<View> container_;
    std::shared_ptr<View> handle_;
    std::shared_ptr<ScrollView> pager_;
    std::vector<std::shared_ptr<QuestionTable>> tables_;
    DividerDrag::Layout layout_;
    DividerDrag::Layout dragStart_;  // the layout when the drag in progress began
};
