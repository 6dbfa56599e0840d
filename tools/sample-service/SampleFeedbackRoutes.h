#pragma once
// The feedback page of the sample service: "/web/feedback?uid=N" shows a form that posts to
// "/web/feedback/send". A feedback that is blank once white space is trimmed, or whose fields are not
// text (SampleFieldText), is refused with the form shown again under a message; any other is stored and
// answered with a redirect to "/web/feedback_success", the address the app takes as a sent feedback and
// leaves the page on. A browser that follows it is thanked there.

#include <httplib.h>

#include <string>

class SampleStore;

class SampleFeedbackRoutes {
public:
    static constexpr const char* kPageKey = "feedback";
    static constexpr const char* kSendPath = "/web/feedback/send";
    static constexpr const char* kSentPath = "/web/feedback_success";
    static constexpr const char* kBlankMessage = "请填写你的问题或建议。";
    // A form whose fields are not text (SampleFieldText) is refused with this, nothing kept.
    static constexpr const char* kNotTextMessage = "内容含有无法识别的字符，请修改后再提交。";

    // Before the other "/web/" routes. `store` must outlive the server's serving.
    static void install(httplib::Server& server, SampleStore& store);
    // The form, for the uid the page was opened for, under `message` when there is one.
    static std::string form(const std::string& uid, const std::string& message);
    // True when the text holds nothing but white space (ASCII white space and the ideographic space).
    static bool isBlank(const std::string& text);
};
