#include "review/NoteDetailReply.h"

// Checks the reply step by step and returns nullopt at the first missing array or out-of-range
// index, so a returned value always has a valid page and question. E.g. three pages with
// suitdata.infos 1 on a plain page open page 1 at question 0.
std::optional<NoteDetailReply> NoteDetailReply::from(const Value& data) {
    const Value suitdata = data["suitdata"];
    const Value infos = suitdata["groups"][0]["infos"];
    if (!infos.isArray() || infos.count() == 0) return std::nullopt;
    const long long page = suitdata["infos"].intValue();
    // A negative page fails here before it is cast to an unsigned index.
    if (page < 0 || static_cast<std::size_t>(page) >= infos.count()) return std::nullopt;
    const Value info = infos[static_cast<std::size_t>(page)];
    const Value questions = info["questions"];
    if (!questions.isArray() || questions.count() == 0) return std::nullopt;
    long long question = suitdata["question"].intValue();
    // Only a material page shows its questions one by one; a plain page shows its first.
    if (!info["info_status"].boolValue()) question = 0;
    if (question < 0 || static_cast<std::size_t>(question) >= questions.count()) return std::nullopt;
    return NoteDetailReply{infos, suitdata["title"],
                           AnalysisStart{static_cast<std::size_t>(page), static_cast<std::size_t>(question)}};
}
