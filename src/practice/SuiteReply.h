#pragma once
// The one reader of a suite reply (`create_exercise_suit`, `get_exercise_suit`, `create_test_suit` and the
// home banner bridge): the reply's `data` holds the suite under `suitdata`, with its groups, each a list of
// infos, each a list of questions.
//
// A reply that is not shaped like a suite (no `suitdata`, `groups` not a list, a group, info or question
// that is not a dictionary, `infos` or `questions` that is not a list, a plain info without its question)
// or that holds no question at all is empty: isEmpty() is true and the screens refuse it with "暂无数据".
// A malformed suite reads as one without groups, so nothing here fails on server data.
#include <cstddef>
#include <optional>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SuiteReply {
public:
    // Where a resumed suite reopens: group, info within it and question within that info, all from 0.
    struct Position {
        std::size_t group = 0;
        std::size_t info = 0;
        std::size_t question = 0;
        bool operator==(const Position&) const = default;
    };

    SuiteReply() = default;
    // `data`: the reply's `data` dictionary.
    explicit SuiteReply(const Value& data);
    // The whole decoded reply: reads its `data`.
    static SuiteReply fromReply(const Value& reply);

    // The reply's `data` as given; the practice screen keeps it whole (`dataDic`). These hand out the reply's
    // own values, so a temporary reply refuses them: hold the reply first.
    const Value& data() const& { return data_; }
    const Value& data() const&& = delete;
    const Value& suitdata() const& { return suitdata_; }
    const Value& suitdata() const&& = delete;
    bool isEmpty() const { return questionCount_ == 0; }

    Value suitId() const { return suitdata_["id"]; }
    Value title() const { return suitdata_["title"]; }
    Value testTimeLimit() const { return suitdata_["test_time_limit"]; }

    std::size_t groupCount() const { return groups_.count(); }
    const Value& groups() const& { return groups_; }
    const Value& groups() const&& = delete;
    // Missing out of range.
    Value group(std::size_t index) const { return groups_[index]; }
    // The group's infos; an empty list out of range or when the group has none.
    Value infos(std::size_t groupIndex) const;
    // The questions an info shows: all of them with a shared material (`info_status` true), the first
    // only for a plain info. A new list of the suite's own question dictionaries.
    static Value questionsOfInfo(const Value& info);
    // How many questions an info shows (questionsOfInfo's count), without making the list.
    static std::size_t shownQuestionCount(const Value& info);
    // A new dictionary with the same entries, for a question or an info annotated or changed on the copy
    // only; what the entries hold stays shared.
    static Value copyOf(const Value& dict);
    Value questions(std::size_t groupIndex, std::size_t infoIndex) const;
    // The group's questions in page order (info by info, as questionsOfInfo gives them).
    Value questionsOfGroup(std::size_t groupIndex) const;
    // Questions of the whole suite, counted as questionsOfGroup gives them.
    std::size_t questionCount() const { return questionCount_; }
    // The `no` of the last question of the last group (the practice report's question count); missing when
    // that group has no question.
    Value lastQuestionNo() const;

    // `last_group`, `last_infos`, `last_question` read as integers, when they point at a question of this
    // suite; nothing otherwise (a position the suite does not have is refused, never followed).
    std::optional<Position> resumePosition() const;
    // The question at a position; missing when there is none.
    Value questionAt(const Position& position) const;

private:
    // How many questions the groups show; nothing when they are not shaped like a suite's.
    static std::optional<std::size_t> wellFormedQuestionCount(const Value& groups);

    Value data_;
    Value suitdata_;
    Value groups_ = Value::array();
    std::size_t questionCount_ = 0;  // as the one walk at the reply's reading found them
};
