#pragma once
// The note editor "添加笔记" / "编辑笔记": one user's note on one question. "保存" sends edit_user_note
// (the service both creates and replaces the note); once saved, in this order: the opener's block gets
// the saved note, the banner "笔记保存成功", the editor leaves, then "writenotessuccess" goes out with the
// question id, so the practice screen and my notes refresh. Adding refuses an empty text; editing sends
// even "". A refused or failed save keeps the text; the back arrow sends nothing.
#include <functional>
#include <memory>
#include <string>

#include "core/ChildTwoViewController.h"
#include "core/ScreenInputs.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/UsingPlatform.h"

class TiWenTextView;
namespace platform {
class Button;
class ScrollView;
}  // namespace platform

class WriteNotesVC : public ChildTwoViewController, public ScrollViewDelegate {
public:
    static constexpr const char* kScreenName = "WriteNotesVC";
    static constexpr const char* kFunction = "edit_user_note";
    static constexpr const char* kHint = "请书写笔记内容...";

    // From the registry: `qid`, `notesType` (1: edit), `noteData` and the block "noteBlock".
    static std::shared_ptr<WriteNotesVC> create(const ScreenInputs& inputs);

    const std::string& qid() const { return qid_; }
    void setQid(std::string qid) { qid_ = std::move(qid); }
    int notesType() const { return notesType_; }
    void setNotesType(int type) { notesType_ = type; }
    const Value& noteData() const { return noteData_; }
    void setNoteData(Value note) { noteData_ = std::move(note); }
    void setNoteBlock(std::function<void(const Value&)> block) { noteBlock_ = std::move(block); }

    const std::shared_ptr<TiWenTextView>& noteText() const { return noteText_; }
    const std::shared_ptr<Button>& saveButton() const { return saveButton_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void scrollViewWillBeginDragging(ScrollView& scrollView) override;

    void saveNotes();
    std::string typeName() const override { return kScreenName; }

private:
    void saved(const Value& data);

    std::string qid_;
    int notesType_ = 0;
    Value noteData_;
    std::function<void(const Value&)> noteBlock_;
    std::shared_ptr<ScrollView> scroll_;
    std::shared_ptr<TiWenTextView> noteText_;
    std::shared_ptr<Button> saveButton_;
};
