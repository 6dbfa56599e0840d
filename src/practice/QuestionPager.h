#pragma once
// The pages behind a question screen (the practice screen, the timed test, the answer analysis): the
// sideways pager of info pages, each page built when the screen asks for it (one question table, or a
// material page with its own pager of question tables) and kept, the tables found by question, the
// translucent bottom bar that fades in and out over the pages' feet, and the service's style icons.
// The screen keeps what differs: its bars, which pages to build when, and where each page's bar state
// is remembered.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Control.h"
#include "practice/QuestionPageHost.h"
#include "practice/TouchLock.h"
#include "platform/UsingPlatform.h"

class MaterialPage;
class QuestionTable;
namespace platform {
class Button;
class ScrollView;
class ScrollViewDelegate;
class View;
}  // namespace platform

class QuestionPager {
public:
    // `delegate` hears the outer pager and the materials' question pagers.
    QuestionPager(QuestionPageHost& host, std::weak_ptr<ScrollViewDelegate> delegate);
    ~QuestionPager();
    QuestionPager(const QuestionPager&) = delete;
    QuestionPager& operator=(const QuestionPager&) = delete;

    // Makes the outer pager `pageCount` pages of `frame`'s width: paging, no bounce, no indicators.
    const std::shared_ptr<ScrollView>& makePager(Rect frame, int tag, std::size_t pageCount);
    const std::shared_ptr<ScrollView>& pager() const { return pager_; }
    double pageWidth() const;
    // The screen, once it can be pointed at weakly.
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Adds page `index` at its place in the pager: the table of question `first`, or, for a material
    // (`material` true), the material of `info` with the questions first … first + count − 1, opened at
    // `shown` (a position in the page). Tables of pages under a bottom bar scroll their content clear of it.
    void buildPage(std::size_t index, std::size_t first, std::size_t count, const Value& info, bool material,
                   std::optional<std::size_t> shown = std::nullopt, bool clearOfBottomBar = true);
    // Takes a plain page's table out of the pager; false when `q` has none.
    bool removeTable(std::size_t q);
    std::shared_ptr<QuestionTable> tableOf(std::size_t q) const;
    std::shared_ptr<MaterialPage> materialPageAt(std::size_t page) const;
    // The material page whose question pager `scrollView` is.
    std::optional<std::size_t> materialPageOf(const ScrollView& scrollView) const;
    void reloadQuestion(std::size_t q) const;
    // Drops every page and the pager.
    void clear();

    // The bottom bar, whose button a page change blocks while the bar fades.
    void setBottomBar(std::shared_ptr<View> bar, std::shared_ptr<Button> button);
    const std::shared_ptr<View>& bottomBar() const { return bar_; }
    const std::shared_ptr<Button>& bottomButton() const { return button_; }
    bool isBottomBarHidden() const;
    // Fades the bar out (hidden at the end) or in (shown at once).
    void fadeBottomBar(bool hidden);
    // A page change: the button takes no touches during the fade to the page's own state.
    void cutoverBottomBar(bool hidden);
    static void fadeBar(const std::shared_ptr<View>& bar, bool hidden);

private:
    QuestionPageHost& host_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<ScrollView> pager_;
    std::map<std::size_t, std::shared_ptr<QuestionTable>> tables_;
    std::map<std::size_t, std::shared_ptr<MaterialPage>> materialPages_;
    std::shared_ptr<View> bar_;
    std::shared_ptr<Button> button_;
    TouchLock lock_;
};
