#pragma once
// A request as its worker reads it and answers it: first the bytes the reception took, then, for an
// upload, the rest of its body from the socket, each read waiting no longer than the read timeout and
// none past the request's deadline (nor past the service's stop); a read that would is an error, which
// the upload's route answers as a timeout. Any other request came whole: after its bytes it ends.
// Its answer is kept, for the reception to write as the client takes it (no worker waits on a reader),
// or, for an answer that may be megabytes (an object download, on workers of its own) or that comes
// while the body does (an upload's), written here as the socket takes it, within the answer's time
// (SampleReception::answerDeadline): past it the write fails and the connection is cut.

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "SampleReception.h"

class SampleRequestStream : public httplib::Stream {
public:
    enum class Answer { Kept, Written };

    // `stopSignal` polls readable once the service stops.
    SampleRequestStream(SampleReception::Request request, std::chrono::milliseconds readTimeout, int stopSignal,
                        Answer answer);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return request_.socket; }

    // The answer kept (Answer::Kept).
    std::string takeAnswer() { return std::move(kept_); }

private:
    // Waits until the socket has `events`, for at most `limit`; false on a timeout or the stop.
    bool await(short events, SampleReception::Clock::time_point limit) const;

    SampleReception::Request request_;
    std::size_t offset_ = 0;
    std::chrono::milliseconds readTimeout_;
    int stopSignal_;
    Answer answer_;
    std::string kept_;
    SampleReception::Clock::time_point started_;
    std::size_t written_ = 0;
};
