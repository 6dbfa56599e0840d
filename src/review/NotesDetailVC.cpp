/*
 * Builds the answer-analysis pager from a note's reply, with no answers, and fills the pager's
 * lookups page by page as each page is prepared.
 */
#include "review/NotesDetailVC.h"

#include "practice/QuestionLookups.h"

namespace {

AnalysisRequest requestOf(const NoteDetailReply& reply) {
    AnalysisRequest request;
    request.infos = reply.infos;
    // An empty answers array, so the analysis pages show no user answers.
    request.answers = Value::array();
    request.title = reply.title;
    return request;
}

}  // namespace

std::shared_ptr<NotesDetailVC> NotesDetailVC::create(const NoteDetailReply& reply) {
    auto pager = std::make_shared<NotesDetailVC>(reply);
    pager->setHidesBottomBarWhenPushed(true);
    return pager;
}

NotesDetailVC::NotesDetailVC(const NoteDetailReply& reply) : AnalysisPager(requestOf(reply), reply.start) {}

void NotesDetailVC::preparePage(std::size_t page) {
    // Each page covers a run of consecutive questions; e.g. firstQuestion 4 with questionCount 3
    // fills lookups from questions 4, 5 and 6.
    const PracticePages::Page shown = paging().pages().page(page);
    for (std::size_t j = 0; j < shown.questionCount; ++j)
        pageLookups().fillFromQuestion(paging().question(shown.firstQuestion + j));
}
