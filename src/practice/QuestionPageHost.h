#pragma once
// What the shared question page pieces (MaterialPage, QuestionSection, NotesSection, QuestionTableSource)
// read from and tell the screen that shows them: the practice screen, the timed test and the analysis
// pager each answer these from their own state. Questions are addressed by their position in the list the
// screen pages through (the table's tag).
#include <cstddef>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class RichTextLabelDelegate;
class TextMeasurer;
}  // namespace platform
class QuestionLookups;

class QuestionPageHost {
public:
    enum class Mode {
        Practice,    // marked at once: badges, "不会", answer line, analysis, key points, notes once answered
        Test,        // chosen / not chosen badges only, an empty row under the options, never answered
        Analysis,    // every question as handed in: the user's answer (or none) marked against the right one, no
                     // "不会" row, the answer line, analysis, key points and notes on a lighter page
        NoteDetail,  // as the analysis but nothing was answered: only the right options marked, no answer line
    };

    virtual ~QuestionPageHost() = default;

    virtual Mode pageMode() const = 0;
    // The question dictionary at a position; missing out of range.
    virtual Value pageQuestion(std::size_t q) const = 0;
    virtual QuestionLookups& pageLookups() const = 0;
    virtual const TextMeasurer& pageMeasurer() const = 0;
    // The main screen's width W and the width V of the view the pages lie in.
    virtual double pageScreenWidth() const = 0;
    virtual double pageViewWidth() const = 0;

    // The rest has a body that does nothing (or answers "none"): a host writes only what it uses.
    // The live answer: keys joined by "、" (or ","), "?" for don't know, "" for none.
    virtual std::string pageLiveAnswer(std::size_t /*q*/) const { return {}; }
    virtual bool pageIsConfirmed(std::size_t /*q*/) const { return false; }
    // A tap on a row of a question table.
    virtual void pageRowTapped(std::size_t /*q*/, std::size_t /*section*/, std::size_t /*row*/) {}
    // A key-point tag: the point's id as its own text.
    virtual void pagePointTapped(const std::string& /*pointId*/) {}
    virtual void pageAuthorTapped(std::size_t /*q*/) {}
    virtual void pageWriteNote(std::size_t /*q*/) {}
    virtual void pageAllNotes(std::size_t /*q*/) {}
    virtual void pageReportError(std::size_t /*q*/) {}
    virtual void pageCollectTapped(std::size_t /*q*/, const std::shared_ptr<Button>& /*button*/) {}
    // Who hears a link tapped in a question's analysis text; nobody unless the screen says so.
    virtual std::weak_ptr<RichTextLabelDelegate> pageLinkDelegate() const { return {}; }
    // The divider of a material page wants the bottom bar hidden or shown.
    virtual void pageBottomBarHidden(bool /*hidden*/) {}
    virtual bool pageIsBottomBarHidden() const { return false; }

    // Answered: a live answer and, for multiple choice, confirmed; every question in the analysis.
    bool pageIsAnswered(std::size_t q) const;
};
