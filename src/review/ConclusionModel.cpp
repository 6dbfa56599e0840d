/*
 * Reads a conclusion's fields through Value lookups. It gives nothing for a suggestion out of
 * range or an author address that is not a web address, and it takes a point id out of a link.
 */
#include "review/ConclusionModel.h"

#include "platform/ui/WebViewURL.h"

std::string ConclusionModel::content() const { return conclusion_["content"].serverText(); }

std::optional<std::string> ConclusionModel::authorURL() const {
    const std::string url = by()["url"].serverText();
    if (!WebViewURL::isWebAddress(url)) return std::nullopt;
    return url;
}

std::size_t ConclusionModel::suggestCount() const {
    const Value suggests = conclusion_["suggests"];
    // A missing or non-list `suggests` counts as none, which also bounds suggestion().
    return suggests.isArray() ? suggests.count() : 0;
}

std::optional<SuggestActionModel> ConclusionModel::suggestion(std::size_t index) const {
    if (index >= suggestCount()) return std::nullopt;
    return SuggestActionModel(conclusion_["suggests"][index]);
}

std::string ConclusionModel::pointIdOfLink(const std::string& url) {
    static constexpr std::string_view kScheme = "http://";
    std::string rest;
    for (std::size_t at = 0; at < url.size();) {
        if (url.compare(at, kScheme.size(), kScheme) == 0) {
            at += kScheme.size();
            continue;
        }
        rest += url[at++];
    }
    const std::size_t slash = rest.rfind('/');
    return slash == std::string::npos ? rest : rest.substr(slash + 1);
}
