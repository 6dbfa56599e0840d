/*
 * Drives the side menu's views from LeftViewModel. showView reloads the model from the stored exam
 * structure and user record, refills the header and the table, slides the panel in from off screen
 * and requests progress. The arrows step the model and redraw through showExam. The table reads
 * dataArray_, the model's subject list, and asks the model per row whether the subject is current,
 * what progress text to show and whether the row fades. A row tap turns the model's choice into a
 * UserRecordUpdate whose every outcome calls hidden, which slides the panel out and detaches the
 * view.
 */
#include "home/LeftView.h"

#include <algorithm>

#include "core/Theme.h"
#include "core/ApiCall.h"
#include "core/AppUtils.h"
#include "core/RecordStore.h"
#include "core/UserRecordUpdate.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Application.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kProgressFunction = "get_subjects_progress";

// When the theme has no colour set, the label keeps its current colour.
void setColor(Label& label, const std::optional<Color>& color) {
    if (color) label.setTextColor(*color);
}

}  // namespace

std::shared_ptr<LeftView> LeftView::create() {
    auto menu = std::make_shared<LeftView>();
    menu->initView();
    return menu;
}

LeftView::LeftView() : View(Screen::main().bounds()) { setBackgroundColor(Color::clear()); }

// On a 375-wide screen the panel is 315 wide.
double LeftView::panelWidth() const { return Screen::main().size().width - kUncoveredWidth; }

void LeftView::initView() {
    // headView_ serves as the built-once guard, so repeated showView calls do not add a second set
    // of subviews.
    if (headView_) return;
    const Size screen = Screen::main().size();
    const double panel = panelWidth();

    backdrop_ = std::make_shared<View>(Rect(0, 0, screen.width, screen.height));
    backdrop_->setBackgroundColor(Color::black());
    // Starts transparent; showView animates it to 0.5, hidden back to 0, and a tap on it closes
    // the menu.
    backdrop_->setAlpha(0);
    backdrop_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(bindWeak(this, &LeftView::hidden)));
    addSubview(backdrop_);

    headView_ = std::make_shared<ScrollView>(Rect(0, 0, panel, 64));
    headView_->setBackgroundColor(Color::white());
    leftArrow_ = std::make_shared<Button>(Rect(7, 24, 27, 30));
    leftArrow_->setImage(Image::named("arrow_l"));
    leftArrow_->addTarget(ControlEvent::TouchUpInside,
                          bindWeak(this, [](LeftView& menu, const auto&) { menu.lastSubject(); }));
    headView_->addSubview(leftArrow_);
    // The title fills the space between the arrows, from x 34 to panel − 35.
    subTitle_ = std::make_shared<Label>(Rect(34, 14, panel - 69, 50));
    setColor(*subTitle_, Theme::colourIfSet(Theme::fontcolor_3));
    subTitle_->setTextAlignment(TextAlignment::Center);
    subTitle_->setFont(Font::system(18));
    headView_->addSubview(subTitle_);
    rightArrow_ = std::make_shared<Button>(Rect(panel - 35, 24, 27, 30));
    rightArrow_->setImage(Image::named("arrow_r"));
    rightArrow_->addTarget(ControlEvent::TouchUpInside,
                           bindWeak(this, [](LeftView& menu, const auto&) { menu.nextSubject(); }));
    headView_->addSubview(rightArrow_);
    auto line = std::make_shared<View>(Rect(0, 63.5, panel, 0.5));
    line->setBackgroundColor(Color::lightGray());
    headView_->addSubview(line);
    addSubview(headView_);

    // The table sits below the 64-point header bar and fills the rest of the height.
    tableView_ = std::make_shared<TableView>(Rect(0, 64, panel, screen.height - 64), TableViewStyle::Plain);
    tableView_->setBackgroundColor(Color::white());
    tableView_->setRowHeight(kRowHeight);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(self<LeftView>());
    tableView_->setDelegate(self<LeftView>());
    tableView_->setTableFooterView(std::make_shared<View>());
    addSubview(tableView_);

    // The pan covers the whole view; handelPan acts only when the gesture ends.
    addGestureRecognizer(std::make_shared<PanGestureRecognizer>(bindWeak(this, &LeftView::handelPan)));
}

void LeftView::showView() {
    initView();
    // The model is reloaded on each opening so the menu follows the latest stored record.
    model_.reload(RecordStore::shared().examStructure(), RecordStore::shared().userInfo());
    leftArrow_->setHidden(!model_.showsArrows());
    rightArrow_->setHidden(!model_.showsArrows());
    showExam();

    const Size screen = Screen::main().size();
    const double panel = panelWidth();
    // Both parts start one panel width off the left edge; the animation below moves them to x 0.
    headView_->setFrame(Rect(-panel, 0, panel, 64));
    tableView_->setFrame(Rect(-panel, 64, panel, screen.height - 64));
    // The frame is reset because hidden leaves the view one screen width to the left.
    setFrame(Rect(0, 0, screen.width, screen.height));
    // Without a key window the view is not attached, though the slide and the progress request
    // still run.
    if (auto window = Application::shared().keyWindow()) window->addSubview(shared_from_this());

    View::animate(kSlideDuration, bindWeak(this, [panel, screen](LeftView& menu) {
                      menu.tableView_->setFrame(Rect(0, 64, panel, screen.height - 64));
                      menu.headView_->setFrame(Rect(0, 0, panel, 64));
                      menu.backdrop_->setAlpha(0.5);
                  }));
    // The progress request goes out after the slide starts; its reply reloads the table.
    updateTableView();
}

void LeftView::showExam() {
    subTitle_->setText(model_.title());
    // The list is taken from the model before the reload, so cellForRow reads the same subjects
    // the model just produced.
    dataArray_ = model_.subjects();
    tableView_->reloadData();
}

void LeftView::lastSubject() {
    model_.lastSubject();
    showExam();
}

void LeftView::nextSubject() {
    model_.nextSubject();
    showExam();
}

void LeftView::updateTableView() {
    ApiCall(kProgressFunction).silently().send(bindWeak(this, [](LeftView& menu, const Value& data) {
        // The table reloads only when the model accepts the reply.
        if (menu.model_.takeProgress(data)) menu.tableView_->reloadData();
    }));
}

void LeftView::hidden() {
    // The PF box is shown again on every close.
    AppUtils::sharedAppUtils().setHiddenPFBox(false);
    const Size screen = Screen::main().size();
    const double panel = panelWidth();
    View::animate(kSlideDuration,
                  bindWeak(this,
                           [panel, screen](LeftView& menu) {
                               menu.headView_->setFrame(Rect(-panel, 0, panel, 64));
                               menu.tableView_->setFrame(Rect(-panel, 64, panel, screen.height - 64));
                               menu.backdrop_->setAlpha(0);
                           }),
                  bindWeak(this, [screen](LeftView& menu) {
                      // Runs after the slide finishes: the view is moved one screen width left,
                      // then removed from its superview.
                      menu.setFrame(Rect(-screen.width, 0, screen.width, screen.height));
                      menu.removeFromSuperview();
                  }));
}

void LeftView::handelPan(PanGestureRecognizer& pan) {
    if (pan.state() == GestureState::Began) {
        // Seeds the translation with the view's current x, which is 0 while the menu is open.
        pan.setTranslation(Point{frame().x(), 0}, this);
        return;
    }
    // Only an ended or cancelled pan decides anything; intermediate states move nothing.
    if (pan.state() != GestureState::Ended && pan.state() != GestureState::Cancelled) return;
    // Whether the menu stays open is decided from the horizontal velocity, the translation and the
    // panel width; otherwise it closes.
    if (!LeftViewModel::panKeepsOpen(pan.velocityInView(this).x, pan.translationInView(this).x, panelWidth())) {
        hidden();
    }
}

void LeftView::updataInfo(const Value& params) {
    // One handler serves both failure paths: it closes the menu, then raises the error text.
    auto notSaved = bindWeak(this, [](LeftView& menu, const std::string& text) {
        menu.hidden();
        menu.showMessageWithString(text);
    });
    // The table carries the activity indicator while the request runs; a success closes the menu.
    UserRecordUpdate(params)
        .storingPatchedRecord()
        .indicatorOn(tableView_)
        .send(bindWeak(this, [](LeftView& menu, const UserRecordUpdate::Saved&) { menu.hidden(); }), notSaved,
              notSaved);
}

void LeftView::showMessageWithString(const std::string& text) { BannerPresenter::showError(text); }

// The section is ignored: every row comes from the one subject list.
int LeftView::numberOfRows(TableView&, int) { return static_cast<int>(dataArray_.count()); }

std::shared_ptr<TableViewCell> LeftView::cellForRow(TableView&, const IndexPath& indexPath) {
    const double screenWidth = Screen::main().size().width;
    // A new cell is built for each row request, so the subviews added below never pile onto an
    // earlier row's.
    auto cell = std::make_shared<TableViewCell>("lcell");
    cell->installParts();
    const Value subject = dataArray_[static_cast<std::size_t>(indexPath.row)];
    // Whether the subject is current picks the highlight band, the white icon variant and the text
    // colours below.
    const bool current = model_.isCurrent(subject);
    const std::shared_ptr<View>& content = cell->contentView();

    if (current) {
        auto band = std::make_shared<View>(Rect(0, 0, screenWidth, kRowHeight));
        if (auto color = Theme::colourIfSet(Theme::bgcolor_2)) band->setBackgroundColor(*color);
        content->addSubview(band);
    }
    auto icon = std::make_shared<ImageView>(Rect(15, 20, 15, 20));
    const std::string url = Theme::iconURL(current ? "subject_1_white" : "subject_1");
    // The icon is loaded only when the theme supplies an address.
    if (!url.empty()) icon->setImageWithURL(url);
    content->addSubview(icon);

    auto name = std::make_shared<Label>(Rect(40, 0, screenWidth - 156, kRowHeight));
    name->setText(subject["n"].shownText());
    name->setFont(Font::system(15));
    setColor(*name, current ? Theme::colourIfSet(Theme::fontcolor_2) : Theme::colourIfSet(Theme::fontcolor_4));
    content->addSubview(name);

    // On a 375-wide screen, "%" sits at x 292 and the name ends at 40 + 219 = 259, so the progress
    // label is 33 wide.
    const double percentX = screenWidth - 83;
    auto percent = std::make_shared<Label>(Rect(percentX, 21, 12, 12));
    percent->setText("%");
    percent->setFont(Font::system(9));
    setColor(*percent, current ? Theme::colourIfSet(Theme::fontcolor_2) : Theme::colourIfSet(Theme::fontcolor_7));
    content->addSubview(percent);

    const double progressX = name->frame().maxX();
    // The width is clamped at 0 so a narrow screen cannot produce a negative width.
    auto progress = std::make_shared<Label>(Rect(progressX, 0, std::max(0.0, percentX - progressX), kRowHeight));
    progress->setText(model_.progressText(subject));
    progress->setTextAlignment(TextAlignment::Right);
    progress->setFont(Font::system(20));
    setColor(*progress, current ? Theme::colourIfSet(Theme::fontcolor_2) : Theme::colourIfSet(Theme::fontcolor_7));
    content->addSubview(progress);

    auto line = std::make_shared<View>(Rect(0, kRowHeight - 0.5, panelWidth(), 0.5));
    line->setBackgroundColor(Color::fromHex(0xd6d6d6));
    content->addSubview(line);

    if (model_.rowsFade()) {
        content->setAlpha(0);
        // The animation holds the content only weakly, so it does not keep a discarded cell alive.
        std::weak_ptr<View> weakContent = content;
        View::animate(kFadeDuration, [weakContent] {
            if (auto view = weakContent.lock()) view->setAlpha(1);
        });
    }
    // The model is told about the row after the fade decision for this row has been made.
    model_.rowBuilt(static_cast<std::size_t>(indexPath.row));
    return cell;
}

void LeftView::didSelectRow(TableView& tableView, const IndexPath& indexPath) {
    const Value subject = dataArray_[static_cast<std::size_t>(indexPath.row)];
    // Entries that are not dictionaries are ignored, and no request is sent.
    if (!subject.isDictionary()) return;
    updataInfo(model_.choice(subject));
    // The row is deselected without animation once the update has been sent.
    tableView.deselectRow(indexPath, false);
}
