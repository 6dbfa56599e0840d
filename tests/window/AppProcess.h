#pragma once
// The app run as a person runs it: its own process (and process group, with the web engine's helpers),
// its environment as given, its standard output and error kept in files, its standard input a pipe the
// test writes to. Killed with its group if still running at the end.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestDeadline.h"

extern char** environ;

class AppProcess {
public:
    // `environment`: names to set (an empty value unsets the name); everything else as this process has it.
    AppProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment, const std::string& folder)
        : output_(folder + "/stdout"), errors_(folder + "/stderr") {
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<std::string> variables;
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            if (!environment.contains(variable.substr(0, variable.find('=')))) variables.push_back(variable);
        }
        for (const auto& [name, value] : environment)
            if (!value.empty()) variables.push_back(name + "=" + value);
        // Everything the child needs is made before fork: after it, only calls safe there.
        std::vector<char*> argv, envp;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        int input[2];
        if (::pipe(input) != 0) return;
        const int out = ::open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = ::open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            ::dup2(input[0], 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::close(input[1]);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(input[0]);
        ::close(out);
        ::close(err);
        input_ = input[1];
        ::fcntl(input_, F_SETFD, FD_CLOEXEC);
    }
    ~AppProcess() {
        if (input_ >= 0) ::close(input_);
        if (running()) {
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running() {
        if (pid_ <= 0 || status_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    // Its exit status once it has ended within `seconds`; nothing if it still runs.
    std::optional<int> waitForExit(double seconds = TestDeadline::kSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        running();
        return status_;
    }
    void write(const std::string& text) {
        if (input_ >= 0 && ::write(input_, text.data(), text.size()) < 0) return;
    }
    std::string output() const { return read(output_); }
    std::string errors() const { return read(errors_); }

private:
    static std::string read(const std::string& path) {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string output_;
    std::string errors_;
    pid_t pid_ = -1;
    int input_ = -1;
    std::optional<int> status_;
};
