#pragma once
// Parses the small HTML-like markup of rich-text labels:
//   <p> </p>            paragraphs, separated by the style's paragraph replacement (none at the ends)
//   <br> <br/>          line break
//   <a href='url'>      link (either quote style, or none); underlined
//   <b> <u>             bold, underline
//   <font color='#rrggbb' size='n'>
//   &amp; &lt; &gt; &quot; &apos; &nbsp; &#NNN; &#xHH;
// Unknown tags are dropped and their text kept; a "<" that starts no tag, an unknown entity and
// unclosed tags are kept as text or run to the end, so the visible text is never lost.
#include <string>

#include "platform/text/RichText.h"
#include "platform/text/RichTextStyle.h"

namespace platform {

class RichTextMarkup {
public:
    static RichText parse(const std::string& markup, const RichTextStyle& style = {});
};

}  // namespace platform
