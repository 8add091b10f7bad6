// Tried once under the emulator when a cross build is configured (tests/CMakeLists.txt): whether
// a program can start and join a thread ("thread"), or fork and wait for its child ("fork"),
// there. On some kernels user-mode emulation hangs or crashes in either, whatever the program.
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "thread") == 0) {
        std::thread([] {}).join();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "fork") == 0) {
        const pid_t child = fork();
        if (child == 0) _exit(0);
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0
                   ? 0
                   : 1;
    }
    return 2;
}
