#pragma once
// A report's conclusion ({content, by, suggests}), read by key: the rich text with its key-point links,
// the author ({icon, n, intro, url}) and the suggestions in display order.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "review/SuggestActionModel.h"
#include "platform/UsingPlatform.h"

class ConclusionModel {
public:
    explicit ConclusionModel(Value conclusion) : conclusion_(std::move(conclusion)) {}

    // The markup of the rich-text label; "" when there is none.
    std::string content() const;
    Value by() const { return conclusion_["by"]; }
    // The author's page, when it is an http or https address.
    std::optional<std::string> authorURL() const;
    std::size_t suggestCount() const;
    // The suggestion at `index`; nothing outside the list.
    std::optional<SuggestActionModel> suggestion(std::size_t index) const;

    // The key point a link names: every "http://" taken out of the address, the rest split at "/", the
    // last piece ("" after a trailing "/", the whole rest without one).
    static std::string pointIdOfLink(const std::string& url);

private:
    Value conclusion_;
};
