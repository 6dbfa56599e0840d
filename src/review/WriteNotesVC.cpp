/*
 * Builds the editor on load, with a save button in the navigation bar and a text view inside a
 * scroll view, and sends edit_user_note once per tap. Editing shows the existing content only when
 * the note data carries a time_text. The status bar is light while the editor is shown and returns
 * to default once it has disappeared. The keyboard comes up on appear and is dismissed on
 * disappear, on a drag and before saving.
 */
#include "review/WriteNotesVC.h"

#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/Theme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "review/TiWenTextView.h"
#include "platform/UsingPlatform.h"

std::shared_ptr<WriteNotesVC> WriteNotesVC::create(const ScreenInputs& inputs) {
    auto screen = std::make_shared<WriteNotesVC>();
    // Any notesType other than 0 acts as editing, because the title and the empty-text check
    // compare only with 0.
    screen->setQid(inputs.values["qid"].shownText());
    screen->setNotesType(static_cast<int>(inputs.values["notesType"].intValue()));
    screen->setNoteData(inputs.values["noteData"]);
    screen->setNoteBlock(inputs.callback("noteBlock"));
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

void WriteNotesVC::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    setTitle(notesType_ == 0 ? "添加笔记" : "编辑笔记");
    view()->setBackgroundColor(Color::fromHex(0xf7f7f7));
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
    setChangeStatus(true);

    saveButton_ = std::make_shared<Button>(Rect(0, 0, 50, 40));
    saveButton_->setTitle("保存");
    saveButton_->titleLabel()->setFont(Font::system(16));
    saveButton_->setTitleColor(Theme::colour(Theme::fontcolor_1));
    saveButton_->setContentHorizontalAlignment(ContentHorizontalAlignment::Right);
    std::weak_ptr<WriteNotesVC> weak = self<WriteNotesVC>();
    // Captures the screen weakly so that the button's handler does not keep it alive.
    saveButton_->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        if (auto self = weak.lock()) self->saveNotes();
    });
    navigationItem()->setRightBarButtonItem(BarButtonItem::withCustomView(saveButton_));

    const double w = view()->bounds().width();
    // The scroll view is the main screen's height less 64 points.
    const double h = Screen::main().bounds().height() - 64;
    scroll_ = std::make_shared<ScrollView>(Rect(0, 0, w, h));
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setShowsVerticalScrollIndicator(false);
    // One point taller than itself, so it can always be dragged, which gives the keyboard up.
    scroll_->setContentSize(Size{0, h + 1});
    scroll_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(self<WriteNotesVC>()));

    // The text view fills the top half of the scroll view.
    noteText_ = TiWenTextView::create(Rect(0, 0, w, h / 2));
    noteText_->setBackgroundColor(Color::clear());
    noteText_->setFont(Font::system(16));
    noteText_->setPlaceholder(kHint);
    // Only a note with a time_text fills in its content; otherwise the editor starts empty and
    // shows the hint.
    if (!noteData_["time_text"].isBlank()) noteText_->setText(noteData_["content"].shownText());
    scroll_->addSubview(noteText_);
    view()->addSubview(scroll_);
}

void WriteNotesVC::viewDidAppear(bool) { noteText_->becomeFirstResponder(); }

void WriteNotesVC::viewWillDisappear(bool) { noteText_->resignFirstResponder(); }

void WriteNotesVC::viewDidDisappear(bool) { Application::shared().setStatusBarStyle(StatusBarStyle::Default, true); }

void WriteNotesVC::scrollViewWillBeginDragging(ScrollView&) {
    if (noteText_->isFirstResponder()) noteText_->resignFirstResponder();
}

void WriteNotesVC::saveNotes() {
    const std::string content = noteText_->text();
    // Only adding refuses empty text; editing may send "" to clear the note.
    if (notesType_ == 0 && content.empty()) {
        showErrorMessageWithString("添加笔记内容不可以为空");
        return;
    }
    if (noteText_->isFirstResponder()) noteText_->resignFirstResponder();
    // The strong self captured by the send block keeps the screen alive until the reply arrives.
    auto self = this->self<WriteNotesVC>();
    // The indicator covers the tab bar controller's view; without a tab bar controller it gets
    // null.
    auto tabs = tabBarController();
    ApiCall(kFunction, Value::dictionary({{"qid", qid_}, {"content", content}}))
        .forScreen(self)
        .indicatorOn(tabs ? tabs->view() : nullptr)
        .send([self](const Value& data) { self->saved(data); });
}

void WriteNotesVC::saved(const Value& data) {
    // Only a note record is handed on as the note: anything else would replace the shown note with junk.
    if (noteBlock_ && data.isDictionary()) noteBlock_(data);
    showSuccessMessageWithString("笔记保存成功");
    pop();
    // The notification carries only the question id, not the saved note.
    NotificationCenter::defaultCenter().post(AppNotifications::kWriteNotesSuccess, Value(qid_));
}
