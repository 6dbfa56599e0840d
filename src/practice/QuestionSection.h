#pragma once
// Section 0 of a question table: the stem with its image, the options with their badges, "不会", and
// once the question is answered the answer line, the analysis card and the key-point tags. Rows and
// heights are read afresh from the host on every request, so reloading the table redraws the marks.
// The test style has the stem, the options and an empty 50-pt row only; the analysis style has no "不会"
// row and writes the answer line as the reports do ("未作答", "×"). The layout is the caller's, made once
// per question: the text does not change with the answer.
#include <cstddef>
#include <memory>

#include "practice/FrameModel.h"
#include "practice/QuestionPageHost.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TableViewCell;
}

class QuestionSection {
public:
    // What a row of the section shows.
    enum class Row { Stem, Option, DontKnow, Blank, AnswerLine, Analysis, Points, None };

    // `frame`: the question's layout (FrameModel::setModel on the question for the main screen's width).
    QuestionSection(const QuestionPageHost& host, std::size_t q, const FrameModel& frame);

    std::size_t optionCount() const { return frame_.model().opt().count(); }
    std::size_t rowCount() const;
    Row rowAt(std::size_t row) const;
    double rowHeight(std::size_t row) const;
    // `host` takes the author and key-point taps.
    std::shared_ptr<TableViewCell> cell(std::size_t row, QuestionPageHost& host) const;
    // Option and don't-know rows take the tap highlight until the question is answered.
    bool isAnswerRow(std::size_t row) const;

private:
    std::shared_ptr<TableViewCell> stemCell() const;
    std::shared_ptr<TableViewCell> optionCell(std::size_t index) const;
    std::shared_ptr<TableViewCell> dontKnowCell() const;
    std::shared_ptr<TableViewCell> answerLineCell() const;
    std::shared_ptr<TableViewCell> analysisCell(QuestionPageHost& host) const;
    std::shared_ptr<TableViewCell> pointsCell(QuestionPageHost& host) const;
    bool isTestStyle() const { return mode_ == QuestionPageHost::Mode::Test; }
    bool isAnalysisStyle() const {
        return mode_ == QuestionPageHost::Mode::Analysis || mode_ == QuestionPageHost::Mode::NoteDetail;
    }
    bool hasAnswerLine() const { return mode_ != QuestionPageHost::Mode::NoteDetail; }
    std::shared_ptr<TableViewCell> makeCell(const char* identifier, bool selectable) const;

    std::size_t q_;
    QuestionPageHost::Mode mode_;
    Value question_;
    std::string live_;
    bool answered_;
    bool confirmed_;
    double viewWidth_;
    const FrameModel& frame_;
};
