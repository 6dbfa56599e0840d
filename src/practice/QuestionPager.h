#pragma once
// The pages of a question screen (QuestionScreen owns one): the paging root, a sideways pager of info
// pages, each page built when the screen asks for it (one question table, or a material page with its own
// pager of question tables) and kept until taken out, and the tables found by question.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "practice/QuestionPageHost.h"
#include "platform/UsingPlatform.h"

class MaterialPage;
class QuestionTable;
namespace platform {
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
    // Whether page `index` is built (and not taken out since), and how many pages are.
    bool isBuilt(std::size_t index) const { return firstQuestions_.contains(index); }
    std::size_t builtPageCount() const { return firstQuestions_.size(); }
    // Takes a plain page out of the pager; false when it is not built or is a material page.
    bool removePage(std::size_t index);
    std::shared_ptr<QuestionTable> tableOf(std::size_t q) const;
    std::shared_ptr<MaterialPage> materialPageAt(std::size_t page) const;
    // The material page whose question pager `scrollView` is.
    std::optional<std::size_t> materialPageOf(const ScrollView& scrollView) const;
    void reloadQuestion(std::size_t q) const;
    // Drops every page and the pager.
    void clear();

private:
    QuestionPageHost& host_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<ScrollView> pager_;
    std::map<std::size_t, std::shared_ptr<QuestionTable>> tables_;
    std::map<std::size_t, std::shared_ptr<MaterialPage>> materialPages_;
    std::map<std::size_t, std::size_t> firstQuestions_;  // built page -> its first question
};
