#pragma once
// The info pages of one group as the practice screen shows them: one page per info that shows a question
// (a plain info its first question, a shared material all of its questions), in the group's order. A
// question is addressed by its position in the group, which is its `no_g` − 1 and its table's tag when the
// service numbers the group as it should. A material without questions gets no page.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class PracticePages {
public:
    struct Page {
        std::size_t info = 0;           // index of the info in the group
        std::size_t firstQuestion = 0;  // position of its first question in the group
        std::size_t questionCount = 0;
        bool material = false;  // a shared material with its own question pager
    };

    PracticePages() = default;
    // `infos`: the group's infos.
    explicit PracticePages(const Value& infos);

    std::size_t count() const { return pages_.size(); }
    // Checked: a default page out of range.
    Page page(std::size_t index) const;
    // The group's questions in page order (the suite's own dictionaries).
    const Value& questions() const { return questions_; }
    std::size_t questionCount() const { return questions_.count(); }

    std::optional<std::size_t> pageOfInfo(std::size_t info) const;
    // The page that shows a question; nothing for a position the group does not have.
    std::optional<std::size_t> pageOfQuestion(std::size_t question) const;
    // The position in the group of question `indexInInfo` of info `info`.
    std::optional<std::size_t> questionOf(std::size_t info, std::size_t indexInInfo) const;

private:
    std::vector<Page> pages_;
    Value questions_ = Value::array();
};
