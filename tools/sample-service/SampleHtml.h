#pragma once
// The sample service's small HTML pages: one look for all of them (the article, the tool box, the web
// pages, the feedback form), sized to the phone's width with pictures that fit it, and text put into
// them escaped so that it stays text.

#include <string>

namespace SampleHtml {

inline std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The page's look: the app's font and text colours on white, pictures no wider than the page, links
// and the form's button in the theme's accent.
inline constexpr const char* kStyle = R"css(<style>
body{margin:0;padding:16px;font:16px/1.6 "Noto Sans CJK SC",sans-serif;color:#333;background:#fff}
h1{font-size:20px;line-height:1.4;margin:0 0 8px}
.meta{color:#666;font-size:13px;margin:0 0 12px}
img{display:block;max-width:100%;height:auto;margin:12px 0;border-radius:4px}
ul{list-style:none;margin:0;padding:0}
li{border-bottom:1px solid #ddd}
li a{display:block;padding:12px 0;color:#146c5f;text-decoration:none}
textarea{box-sizing:border-box;width:100%;min-height:140px;padding:8px;font:inherit;color:#333;
border:1px solid #767676;border-radius:4px}
button{margin-top:12px;padding:10px 28px;font:inherit;color:#fff;background:#146c5f;border:0;border-radius:4px}
</style>)css";

// A whole page: `body` is HTML already; the title is escaped.
inline std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>" +
           escape(title) + "</title>" + kStyle + "</head><body>" + body + "</body></html>";
}

}  // namespace SampleHtml
