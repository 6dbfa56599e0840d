#pragma once
// The note detail pager: the questions of a noted question's group, opened at that question, as the
// answer-analysis pager's pages without answers. Each question shows only its right options marked and
// no answer line; the bar stays white; the counter starts from the noted question. Its lookups are its
// own, filled from each page's questions as the page is built. Notes and favourites ask no guest to
// complete the account; a saved note goes into the lookups and its page shows it at once. Leaving only
// pops: my notes learns of a saved note through "writenotessuccess".
#include <memory>

#include "review/AnalysisPager.h"
#include "review/NoteDetailReply.h"

class NotesDetailVC : public AnalysisPager {
public:
    static std::shared_ptr<NotesDetailVC> create(const NoteDetailReply& reply);
    explicit NotesDetailVC(const NoteDetailReply& reply);

    std::string typeName() const override { return "NotesDetailVC"; }
    Mode pageMode() const override { return Mode::NoteDetail; }

protected:
    void preparePage(std::size_t page) override;
    bool asksGuest() const override { return false; }
};
