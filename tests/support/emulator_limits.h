#pragma once
// A forked child hangs in user-mode emulation (qemu-user), where the cross builds run their
// tests; there the tests that fork run natively only.

#include <gtest/gtest.h>

#ifdef BUBBLE_TESTS_UNDER_EMULATION
#define SKIP_WHERE_FORK_HANGS() GTEST_SKIP() << "fork hangs under user-mode emulation"
#else
#define SKIP_WHERE_FORK_HANGS()
#endif
