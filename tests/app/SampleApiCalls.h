#pragma once

// API calls of a client to the sample service, as the sample service's tests make them over HTTP.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "core/ReplyDecoder.h"
#include "platform/foundation/Value.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "platform/UsingPlatform.h"

// One call of the client `client`; missing when no decodable 200 reply came.
inline Value callSample(const std::string& root, const std::string& function, httplib::Params form,
                        const std::string& client) {
    form.emplace("clientcode", client);
    httplib::Client http = loopbackClient(root);
    const auto result = http.Post(("/api/" + function).c_str(), form);
    if (!result || result->status != 200) return Value();
    return ReplyDecoder::decodeReplyData(result->body).reply;
}

// The data of a call the test expects to succeed.
inline Value sampleData(const std::string& root, const std::string& function, const httplib::Params& form,
                        const std::string& client) {
    const Value reply = callSample(root, function, form, client);
    EXPECT_EQ(reply["status"], Value(true)) << function << ": " << reply.toJson();
    return reply["data"];
}

// The error text of a call the test expects refused.
inline std::string sampleRefusal(const std::string& root, const std::string& function, const httplib::Params& form,
                                 const std::string& client) {
    const Value reply = callSample(root, function, form, client);
    EXPECT_EQ(reply["status"], Value(false)) << function << ": " << reply.toJson();
    return reply["error"]["error_msg"].text();
}
