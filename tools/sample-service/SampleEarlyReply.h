#pragma once
// The answers the sample service gives a request outside its routes, or in several of them: when a
// request has not all arrived in its time (the API's timeout, an envelope as its functions refuse, or
// the object storage's RequestTimeout), when its head or body is too long or its head malformed, and
// when the service holds as many connections or bytes as it takes, or its workers as many requests.
// Each closes the connection after it.

#include <httplib.h>

#include <string>

class SampleEarlyReply {
public:
    // 408 with the API's refusal envelope, in the API's encoding.
    static SampleEarlyReply apiTimeout();
    // An object-storage error: <Error><Code>CODE</Code></Error>.
    static SampleEarlyReply storageError(int status, const std::string& code);
    // 400 RequestTimeout, as the object storage says it.
    static SampleEarlyReply storageTimeout() { return storageError(400, "RequestTimeout"); }
    // 413 with a line that says the limit.
    static SampleEarlyReply formTooLong();
    // 413 EntityTooLarge, as the object storage says it: an upload declaring more than it keeps.
    static SampleEarlyReply uploadTooLarge() { return storageError(413, "EntityTooLarge"); }
    // 431: the request's head passed its limit.
    static SampleEarlyReply headTooLarge();
    // 400: a head or chunked body that cannot be read.
    static SampleEarlyReply malformed();
    // 503: no room for another connection, or for its bytes.
    static SampleEarlyReply busy();

    int status() const { return status_; }
    // The whole response as bytes on the wire, "Connection: close" among its headers.
    std::string wire() const;
    // Sets the status and the body of a route's response.
    void fill(httplib::Response& response) const;

private:
    SampleEarlyReply(int status, std::string contentType, std::string body)
        : status_(status), contentType_(std::move(contentType)), body_(std::move(body)) {}

    int status_;
    std::string contentType_;
    std::string body_;
};
