#!/usr/bin/python3
"""tools/cluster/balance.py on a local cluster of two workers: what it prints is what
`bubblesim stats --jobs 2` prints for the same runs, byte for byte, also when a worker is
stopped in the middle of the runs.

    balance_test.py BUBBLESIM CONTENT
"""

import contextlib
import io
import os
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools", "cluster"))
import balance  # noqa: E402

PROGRAM, CONTENT = sys.argv[1], sys.argv[2]
LEVELS, SEEDS = "1-3", 2


def stats_output():
    return subprocess.run([PROGRAM, "--content", CONTENT, "stats", "--levels", LEVELS, "--seeds",
                           str(SEEDS), "--jobs", "2"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, check=True, text=True).stdout


def balance_output(extra, **hooks):
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed), contextlib.redirect_stderr(io.StringIO()):
        status = balance.main(["--levels", LEVELS, "--seeds", str(SEEDS), "--program", PROGRAM,
                               "--content", CONTENT, "--run-timeout", "120", *extra], **hooks)
    return status, printed.getvalue()


class Balance(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.expected = stats_output()

    def test_a_local_two_worker_cluster_prints_what_stats_prints(self):
        status, printed = balance_output(["--workers", "2"])
        self.assertEqual(status, 0)
        self.assertEqual(printed, self.expected)

    def test_a_worker_stopped_mid_run_costs_nothing(self):
        from distributed import Client, LocalCluster

        with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                          dashboard_address=None) as cluster, Client(cluster) as client:
            stopped = []

            def stop_a_busy_worker(done, total):
                if stopped or done == total:
                    return
                # A worker that is playing a run right now, within a few seconds.
                for _ in range(100):
                    busy = [address for address, keys in client.processing().items() if keys]
                    if busy:
                        break
                    time.sleep(0.05)
                self.assertTrue(busy, "no worker was playing a run")
                pid = client.run(os.getpid, workers=[busy[0]])[busy[0]]
                os.kill(pid, signal.SIGKILL)
                stopped.append(pid)

            # The program and content shipped from here, as to workers on other machines.
            status, printed = balance_output(["--ship"], client=client,
                                             on_record=stop_a_busy_worker)
        self.assertTrue(stopped)
        self.assertEqual(status, 0)
        self.assertEqual(printed, self.expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
