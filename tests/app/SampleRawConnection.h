#pragma once
// Raw connections to the sample service for its tests: a request written as the test likes (a body that
// stops part-way, a head that trickles), and the service's answer read as it comes; and the head of a
// signed upload, as the app's object-storage client sends it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/ObjectStorageClient.h"
#include "platform/net/ObjectStorageSignature.h"
#include "platform/UsingPlatform.h"

// How long a test waits for the service before it counts as not answering.
constexpr int kSamplePatienceMs = 60000;

// The head of an upload to BUCKET/KEY declaring `length` bytes, signed with the key pair.
inline std::string sampleUploadHead(const std::string& bucket, const std::string& key, std::size_t length,
                                    const std::string& keyId, const std::string& secret) {
    constexpr const char* kDate = "Mon, 14 Dec 2026 08:00:00 GMT";
    const ObjectStoragePutRequest put{bucket, key, "image/png", ""};
    const auto authorization =
        ObjectStorageSignature::authorization(keyId, secret, ObjectStorageClient::textToSign(put, kDate));
    return "PUT /" + bucket + "/" + key + " HTTP/1.1\r\nHost: 127.0.0.1\r\nDate: " + kDate +
           "\r\nContent-Type: image/png\r\nAuthorization: " + authorization.value_or("") +
           "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

// One connection to the service, written and read as raw bytes.
class SampleRawConnection {
public:
    explicit SampleRawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~SampleRawConnection() { close(fd_); }
    SampleRawConnection(const SampleRawConnection&) = delete;
    SampleRawConnection& operator=(const SampleRawConnection&) = delete;

    bool send(const char* data, std::size_t size) {
        for (std::size_t sent = 0; connected_ && sent < size;) {
            const ssize_t n = ::send(fd_, data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return connected_;
    }
    bool send(const std::string& text) { return send(text.data(), text.size()); }

    // True when the service has answered or closed the connection within `ms`.
    bool heardWithin(int ms) const {
        pollfd entry{fd_, POLLIN, 0};
        return poll(&entry, 1, ms) > 0;
    }
    // What the service wrote until it closed the connection (or `kSamplePatienceMs` passed).
    std::string reply() const {
        std::string text;
        char buffer[4096];
        while (heardWithin(kSamplePatienceMs)) {
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    int descriptor() const { return fd_; }

private:
    int fd_;
    bool connected_ = false;
};

// The reply begins with this status and names this storage error.
inline bool sampleRefusedWith(const std::string& reply, const std::string& status, const std::string& code) {
    return reply.rfind("HTTP/1.1 " + status, 0) == 0 &&
           reply.find("<Error><Code>" + code + "</Code></Error>") != std::string::npos;
}
