// Times whole processes from outside, side by side: each command runs RUNS times (after one run that
// is not counted), the commands taking turns, so that a machine getting busier or quieter meets them
// alike. For each, the median, least and most of its CPU time (user + system), wall time and peak
// memory (largest resident set), as the kernel accounts the finished child; then each one's median CPU
// time and peak memory against the last command's (the baseline).
//
//   process_bench RUNS NAME 'COMMAND ARGS...' [NAME 'COMMAND ARGS...' ...]
//
// A command is split at spaces (no shell); its standard input is empty and its output is thrown away.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Run {
    double cpu = 0;
    double wall = 0;
    double peakMiB = 0;
};

struct Command {
    std::string name;
    std::vector<std::string> words;
    std::vector<Run> runs;
};

std::vector<std::string> split(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool runOnce(const Command& command, Run& run) {
    std::vector<std::string> words = command.words;
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int none = ::open("/dev/null", O_RDWR);
        ::dup2(none, 0);
        ::dup2(none, 1);
        ::dup2(none, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return false;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> field(const Command& command, double Run::*member) {
    std::vector<double> values;
    for (const Run& run : command.runs) values.push_back(run.*member);
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: process_bench RUNS NAME 'COMMAND ARGS...' [NAME 'COMMAND ARGS...' ...]\n");
        return 2;
    }
    const int runs = std::max(1, static_cast<int>(std::strtol(argv[1], nullptr, 10)));
    std::vector<Command> commands;
    for (int i = 2; i + 1 < argc; i += 2) commands.push_back(Command{argv[i], split(argv[i + 1]), {}});

    for (int round = 0; round <= runs; ++round) {
        for (Command& command : commands) {
            Run run;
            if (!runOnce(command, run)) {
                std::fprintf(stderr, "process_bench: %s did not end well\n", command.name.c_str());
                return 1;
            }
            if (round > 0) command.runs.push_back(run);  // the first round warms the caches
        }
    }

    std::printf("%-18s %28s %28s %28s\n", "", "cpu s (median min max)", "wall s (median min max)",
                "peak MiB (median min max)");
    for (const Command& command : commands) {
        std::printf("%-18s", command.name.c_str());
        for (double Run::*member : {&Run::cpu, &Run::wall, &Run::peakMiB}) {
            const std::vector<double> values = field(command, member);
            std::printf("   %8.3f %8.3f %8.3f", median(values), *std::min_element(values.begin(), values.end()),
                        *std::max_element(values.begin(), values.end()));
        }
        std::printf("\n");
    }
    const Command& baseline = commands.back();
    for (const Command& command : commands) {
        if (&command == &baseline) continue;
        std::printf("%s / %s: cpu %.2fx, peak memory %.2fx\n", command.name.c_str(), baseline.name.c_str(),
                    median(field(command, &Run::cpu)) / median(field(baseline, &Run::cpu)),
                    median(field(command, &Run::peakMiB)) / median(field(baseline, &Run::peakMiB)));
    }
    return 0;
}
