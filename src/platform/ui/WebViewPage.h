#pragma once
// What a web view keeps of a loaded document. Page scripts never run: the title, the links and the
// visible text are read from the markup as it came.

#include <string>
#include <vector>

namespace platform {

class WebViewPage {
public:
    WebViewPage() = default;
    WebViewPage(std::string url, const std::string& html);

    const std::string& url() const { return url_; }
    // The <title> text with entities decoded and white space collapsed; "" when there is none.
    const std::string& title() const { return title_; }
    // The href of every <a> in document order, resolved against the page's address.
    const std::vector<std::string>& links() const { return links_; }
    // The text a reader sees in each of those links, in the same order ("" for a link without text).
    const std::vector<std::string>& linkTexts() const { return linkTexts_; }
    // The text a reader sees: no tags, scripts or styles, entities decoded, white space collapsed.
    const std::string& text() const { return text_; }

    static std::string decodeEntities(const std::string& text);

private:
    std::string url_;
    std::string title_;
    std::vector<std::string> links_;
    std::vector<std::string> linkTexts_;
    std::string text_;
};

}  // namespace platform
