#pragma once
// Runs one of the checkout's Python checks on a tree and keeps what it printed and its status.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct CheckRun {
    int status = -1;
    std::string out;
};

inline CheckRun RunPythonCheck(const std::string& script, const std::string& root) {
    CheckRun run;
    const std::string command = "python3 '" + script + "' '" + root + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace testing_support
