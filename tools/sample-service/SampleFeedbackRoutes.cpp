#include "SampleFeedbackRoutes.h"

#include <string_view>

#include "SampleFieldText.h"
#include "SampleFormBody.h"
#include "SampleHtml.h"
#include "SampleStore.h"

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kTitle = "意见反馈";
constexpr std::string_view kIdeographicSpace = "\u3000";

std::string field(const httplib::Params& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

void answerSend(SampleStore& store, const httplib::Params& fields, httplib::Response& response) {
    const std::string uid = field(fields, "uid");
    const std::string content = field(fields, "content");
    if (!SampleFieldText::allText(fields)) {
        // Refused as a blank one is, with a page; it never echoes the bytes back, the uid only when it is text.
        const std::string pageUid = SampleFieldText::isText(uid) ? uid : "";
        response.set_content(
            SampleHtml::page(SampleFeedbackRoutes::kNotTextMessage,
                             SampleFeedbackRoutes::form(pageUid, SampleFeedbackRoutes::kNotTextMessage)),
            kHtml);
        return;
    }
    if (SampleFeedbackRoutes::isBlank(content)) {
        // A page, not an error status: the web view shows it as it is, with the form to try again. Its
        // title says what is wrong too, as the screen's title shows a page's.
        response.set_content(SampleHtml::page(SampleFeedbackRoutes::kBlankMessage,
                                              SampleFeedbackRoutes::form(uid, SampleFeedbackRoutes::kBlankMessage)),
                             kHtml);
        return;
    }
    store.saveFeedback(uid, content);
    response.set_redirect(SampleFeedbackRoutes::kSentPath, 303);
}

}  // namespace

void SampleFeedbackRoutes::install(httplib::Server& server, SampleStore& store) {
    // A POST with a body is read as the API's forms are, so a long feedback is taken too.
    server.Post(kSendPath, [&store](const httplib::Request& request, httplib::Response& response,
                                    const httplib::ContentReader& content) {
        if (const auto fields = SampleFormBody::read(request, content, response)) answerSend(store, *fields, response);
    });
    server.Post(kSendPath, [&store](const httplib::Request& request, httplib::Response& response) {
        answerSend(store, request.params, response);
    });
    server.Get(kSentPath, [](const httplib::Request&, httplib::Response& response) {
        response.set_content(SampleHtml::page(kTitle, "<h1>感谢你的反馈</h1><p>我们会认真阅读。</p>"), kHtml);
    });
}

std::string SampleFeedbackRoutes::form(const std::string& uid, const std::string& message) {
    std::string html;
    if (!message.empty()) html += "<p class=\"meta\" role=\"alert\">" + SampleHtml::escape(message) + "</p>";
    html += std::string("<form method=\"post\" action=\"") + kSendPath +
            "\"><input type=\"hidden\" name=\"uid\" value=\"" + SampleHtml::escape(uid) +
            "\"><textarea name=\"content\" placeholder=\"你的问题或建议\" required></textarea>"
            "<button type=\"submit\">提交</button></form>";
    return html;
}

bool SampleFeedbackRoutes::isBlank(const std::string& text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        if (rest.starts_with(kIdeographicSpace)) {
            rest.remove_prefix(kIdeographicSpace.size());
            continue;
        }
        const char c = rest.front();
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
        rest.remove_prefix(1);
    }
    return true;
}
