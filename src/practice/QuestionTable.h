#pragma once
// The table of one question on a question page: section 0 the question, section 1 (once answered, not in
// the test) the notes with the favourite footer. Its tag is the question's position in the group; it reads
// every row afresh from the host, so reloadData() redraws it after any change.
#include <cstddef>
#include <memory>

#include "platform/ui/TableView.h"
#include "practice/QuestionPageHost.h"
#include "platform/UsingPlatform.h"

class QuestionTable : public TableView {
public:
    static std::shared_ptr<QuestionTable> create(QuestionPageHost& host, std::size_t q, Rect frame);

    std::size_t question() const { return q_; }
    std::string typeName() const override { return "QuestionTable"; }

    QuestionTable(QuestionPageHost& host, std::size_t q, Rect frame);

private:
    class Source;
    std::size_t q_;
    std::shared_ptr<Source> source_;
};
