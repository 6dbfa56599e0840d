#pragma once
// Told when the user taps a link in a rich-text label.

#include <string>

namespace platform {

class RichTextLabel;

class RichTextLabelDelegate {
public:
    virtual ~RichTextLabelDelegate() = default;
    virtual void richTextLabelDidSelectLink(RichTextLabel& label, const std::string& url) = 0;
};

}  // namespace platform
