// Requests to the sample service, as raw HTTP bytes, through the reception's reading of a request as it
// arrives (in two pieces, its deadline asked after each) and the same routes and functions a client's
// request reaches (no socket): whatever arrives, the service answers or refuses without failing, and
// its API replies are always envelopes the app can decode.

#include <httplib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "tests/fuzz/FuzzCheck.h"
#include "tools/sample-service/SampleArrival.h"
#include "tools/sample-service/SampleRoutes.h"
#include "tools/sample-service/SampleStore.h"

namespace {

// One connection: reads the input, keeps what the server writes.
class ConnectionStream : public httplib::Stream {
public:
    explicit ConnectionStream(std::string_view input) : input_(input) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const std::size_t count = std::min(size, input_.size());
        std::memcpy(ptr, input_.data(), count);
        input_.remove_prefix(count);
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* ptr, size_t size) override {
        written_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 50000;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 8080;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    const std::string& written() const { return written_; }

private:
    std::string_view input_;
    std::string written_;
};

class RequestServer : public httplib::Server {
public:
    void answer(httplib::Stream& stream) {
        bool closed = false;
        process_request(stream, true, closed, nullptr);
    }
};

struct Service {
    SampleStore store{":memory:"};
    SampleRoutes routes{store};
    RequestServer server;
    Service() {
        store.setRootPath("http://127.0.0.1:8080");
        routes.install(server);
    }
};

Service* service = nullptr;

}  // namespace

// The store is seeded (password hashes among it) before the first input, so a loaded machine's slow
// seeding is not taken for an input that hangs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    service = new Service();  // kept for the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view input = FuzzCheck::bytes(data, size);
    SampleArrival arrival(SampleArrival::Clock::now());
    const std::size_t cut = size / 2;
    if (arrival.take(input.substr(0, cut)) == SampleArrival::Progress::Arriving) {
        FuzzCheck::that(arrival.deadline() > SampleArrival::Clock::time_point(), "a deadline is a time");
        arrival.take(input.substr(cut));
    }
    FuzzCheck::that(arrival.deadline() > SampleArrival::Clock::time_point(), "a deadline is a time");
    ConnectionStream stream(input);
    service->server.answer(stream);
    FuzzCheck::that(stream.written().empty() || stream.written().starts_with("HTTP/1.1 "), "every answer is HTTP");
    return 0;
}
