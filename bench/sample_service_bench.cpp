// The sample service beside hostile and slow clients, over loopback: how long an API request waits for
// its answer (one every half second) when it is alone, beside connections that trickle their requests a
// byte a second, beside clients that ask for a 3 MiB photo and never read it, beside a hundred clients
// sending whole 4 MiB form bodies (with the service's peak memory), and beside 600 trickling connections.
// Each case runs the service in a child process of its own, so its memory figures are the service's alone.
// Every loop is bounded: a case runs for its seconds (30 unless given: sample_service_bench [SECONDS]),
// a request waits at most 60 s. Measure on a Release build without sanitizers.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/sample-service/SampleReception.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMiB = std::size_t{1024} * 1024;
constexpr int kPatienceSeconds = 60;
constexpr std::size_t kPhotoBytes = 3 * kMiB;
constexpr const char* kPhotoPath = "/photos/big.jpg";

// The service in a child process: started with a 3 MiB photo stored, ended when the parent closes its pipe.
class ServiceProcess {
public:
    ServiceProcess() {
        int portPipe[2];
        int controlPipe[2];
        if (pipe(portPipe) != 0 || pipe(controlPipe) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            close(portPipe[0]);
            close(controlPipe[1]);
            serve(portPipe[1], controlPipe[0]);
        }
        close(portPipe[1]);
        close(controlPipe[0]);
        control_ = controlPipe[1];
        if (read(portPipe[0], &port_, sizeof port_) != sizeof port_) std::abort();
        close(portPipe[0]);
    }
    ~ServiceProcess() {
        close(control_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    int port() const { return port_; }
    // A figure of the service's /proc status in MiB (VmRSS, VmHWM).
    double mebibytes(const std::string& key) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024;
        return 0;
    }

private:
    [[noreturn]] static void serve(int portOut, int control) {
        char folder[] = "/tmp/sample-service-bench-XXXXXX";
        if (!mkdtemp(folder)) _exit(1);
        {
            SampleStore store(std::string(folder) + "/sample.db");
            std::string photo(kPhotoBytes, '\0');
            for (std::size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>(i * 31 % 251);
            store.objects().put("photos", "big.jpg", "image/jpeg", photo);
            SampleServer server(store);
            const int port = server.start(0);
            if (write(portOut, &port, sizeof port) != sizeof port) _exit(1);
            char ended = 0;
            while (read(control, &ended, 1) > 0) {}
            server.stop();
        }
        std::filesystem::remove_all(folder);
        _exit(0);
    }

    pid_t pid_ = -1;
    int port_ = 0;
    int control_ = -1;
};

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The status of the answer on `fd`, read to its end; 0 when none came.
int answerStatus(int fd) {
    std::string text;
    char buffer[16384];
    pollfd entry{fd, POLLIN, 0};
    while (poll(&entry, 1, kPatienceSeconds * 1000) > 0) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        if (text.size() < 64) text.append(buffer, static_cast<std::size_t>(n));
    }
    return text.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(text.c_str() + 9) : 0;
}

// API requests one every half second for `seconds`, each answered or not.
struct Probes {
    int asked = 0;
    int answered = 0;  // 200
    int refused = 0;   // 503
    double slowest = 0;
};

Probes probeApi(int port, double seconds) {
    Probes probes;
    const Clock::time_point start = Clock::now();
    for (int i = 0; std::chrono::duration<double>(Clock::now() - start).count() < seconds; ++i) {
        std::this_thread::sleep_until(start + i * std::chrono::milliseconds(500));
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(kPatienceSeconds);
        client.set_read_timeout(kPatienceSeconds);
        const Clock::time_point asked = Clock::now();
        const auto result = client.Post("/api/get_test_baseinfo", httplib::Params{{"clientcode", "c1"}});
        probes.slowest = std::max(probes.slowest, std::chrono::duration<double>(Clock::now() - asked).count());
        ++probes.asked;
        if (result && result->status == 200) ++probes.answered;
        if (result && result->status == 503) ++probes.refused;
    }
    return probes;
}

void report(const char* what, const Probes& probes) {
    std::printf("%-58s API: %3d of %3d answered (%d refused 503), the slowest in %.3f s\n", what, probes.answered,
                probes.asked, probes.refused, probes.slowest);
}

// Connections that send their requests a byte a second, each opened again once the service has answered it.
class Tricklers {
public:
    Tricklers(int port, int count) : port_(port), sockets_(static_cast<std::size_t>(count), -1) {
        thread_ = std::thread([this] { run(); });
    }
    ~Tricklers() {
        stopping_ = true;
        thread_.join();
        for (int fd : sockets_)
            if (fd >= 0) close(fd);
    }
    Tricklers(const Tricklers&) = delete;
    Tricklers& operator=(const Tricklers&) = delete;

    int answered() const { return answered_; }

private:
    // Three kinds in turn: a form body, a head, an upload's head without a signature.
    static std::string opening(std::size_t index) {
        switch (index % 3) {
        case 0:
            return "POST /api/get_test_baseinfo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                   "application/x-www-form-urlencoded\r\nContent-Length: 1000\r\n\r\nclientcode=";
        case 1: return "POST /api/get_userinfo HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        default: return "PUT /photos/slow.png HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1048576\r\nX-Slow: ";
        }
    }

    void run() {
        Clock::time_point tick = Clock::now();
        std::vector<pollfd> polled;
        while (!stopping_) {
            if (Clock::now() >= tick) {
                tick += std::chrono::seconds(1);
                for (std::size_t i = 0; i < sockets_.size(); ++i) {
                    if (sockets_[i] < 0) {
                        sockets_[i] = connectTo(port_);
                        if (sockets_[i] >= 0) sendAll(sockets_[i], opening(i));
                    } else if (!sendAll(sockets_[i], "a")) {
                        close(sockets_[i]);
                        sockets_[i] = -1;
                    }
                }
            }
            polled.clear();
            for (int fd : sockets_) polled.push_back({fd, POLLIN, 0});
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(tick - Clock::now()).count();
            poll(polled.data(), polled.size(), static_cast<int>(std::clamp<long long>(wait, 0, 1000)));
            for (std::size_t i = 0; i < sockets_.size(); ++i) {
                if (polled[i].revents == 0) continue;
                char buffer[4096];
                if (recv(sockets_[i], buffer, sizeof buffer, MSG_DONTWAIT) > 0) ++answered_;
                close(sockets_[i]);
                sockets_[i] = -1;
            }
        }
    }

    int port_;
    std::vector<int> sockets_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

void alone(double seconds) {
    ServiceProcess service;
    report("alone", probeApi(service.port(), seconds));
}

void besideTricklers(double seconds, int count) {
    ServiceProcess service;
    Probes probes;
    int answered = 0;
    {
        Tricklers tricklers(service.port(), count);
        std::this_thread::sleep_for(std::chrono::seconds(2));  // all of them under way
        probes = probeApi(service.port(), seconds);
        answered = tricklers.answered();
    }
    const std::string what = "beside " + std::to_string(count) + " trickling connections";
    report(what.c_str(), probes);
    std::printf("%-58s (the tricklers answered %d times; the service's peak %.1f MiB)\n", "", answered,
                service.mebibytes("VmHWM"));
}

void besideNonReaders(double seconds) {
    ServiceProcess service;
    std::vector<int> nonReaders;
    std::atomic<bool> stopping{false};
    // Four clients ask for the photo, never read it and ask again every 5 s, the earlier ones left open.
    std::thread asking([&] {
        const Clock::time_point start = Clock::now();
        for (int round = 0; !stopping; ++round) {
            for (int i = 0; i < 4; ++i) {
                const int fd = connectTo(service.port());
                if (fd < 0) continue;
                sendAll(fd, std::string("GET ") + kPhotoPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
                nonReaders.push_back(fd);
            }
            while (!stopping && Clock::now() < start + (round + 1) * std::chrono::seconds(5))
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Probes probes = probeApi(service.port(), seconds);
    stopping = true;
    asking.join();
    report("beside 4 clients that never read a 3 MiB photo", probes);
    // One more asks and reads it, once the non-readers have gone.
    for (int fd : nonReaders) close(fd);
    const int reader = connectTo(service.port());
    sendAll(reader, std::string("GET ") + kPhotoPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const int status = answerStatus(reader);
    close(reader);
    std::printf("%-58s (%zu photo requests left unread; then a reader got %d)\n", "", nonReaders.size(), status);
}

void besideFormFloods(double seconds, int clients) {
    ServiceProcess service;
    const double start = service.mebibytes("VmRSS");
    std::string form = "clientcode=c1&pad=";
    form += std::string(4 * kMiB - form.size(), 'x');
    const std::string request = "POST /api/get_test_baseinfo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                "application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(form.size()) + "\r\n\r\n" + form;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    int answered = 0;
    int refused = 0;
    int other = 0;
    std::vector<std::thread> senders;
    for (int i = 0; i < clients; ++i)
        senders.emplace_back([&] {
            while (!stopping) {
                const int fd = connectTo(service.port());
                if (fd < 0) continue;
                sendAll(fd, request);
                const int status = answerStatus(fd);
                close(fd);
                std::lock_guard lock(mutex);
                (status == 200 ? answered : status == 503 ? refused : other) += 1;
            }
        });
    const Probes probes = probeApi(service.port(), seconds);
    stopping = true;
    for (std::thread& sender : senders) sender.join();
    const std::string what = "beside " + std::to_string(clients) + " clients sending 4 MiB forms";
    report(what.c_str(), probes);
    std::printf("%-58s (forms: %d answered, %d refused 503, %d otherwise; the service %.1f MiB at its start, its "
                "peak %.1f MiB)\n",
                "", answered, refused, other, start, service.mebibytes("VmHWM"));
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 30.0;
    std::printf("sample service: %zu connections, %zu MiB held at most; %d API workers\n",
                SampleReception::kMostConnections, SampleReception::kMostHeldBytes / kMiB, SampleServer::kApiWorkers);
    alone(std::min(seconds, 10.0));
    besideTricklers(seconds, 60);
    besideNonReaders(seconds);
    besideFormFloods(seconds, 100);
    besideTricklers(seconds, 600);
    return 0;
}
