#pragma once
// Under user-mode emulation (qemu-user), where the cross builds run their tests, a program that
// starts a thread or forks hangs or crashes on some kernels, whatever the program: the emulator's
// fault, not the game's. A cross build tries both once, when it is configured
// (tests/CMakeLists.txt); where one fails, the tests that need it skip there, saying why, and
// run natively.

#include <gtest/gtest.h>

#ifdef BUBBLE_EMULATOR_CANNOT_FORK
#define SKIP_WHERE_FORK_FAILS() \
    GTEST_SKIP() << "a forked child hangs or crashes under this emulator (tried when configured)"
#else
#define SKIP_WHERE_FORK_FAILS()
#endif

#ifdef BUBBLE_EMULATOR_CANNOT_THREAD
#define SKIP_WHERE_THREADS_FAIL() \
    GTEST_SKIP() << "a second thread hangs or crashes under this emulator (tried when configured)"
#else
#define SKIP_WHERE_THREADS_FAIL()
#endif
