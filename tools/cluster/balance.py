#!/usr/bin/python3
"""The bot's balancing runs spread over a Dask cluster, summed up as `bubblesim stats` does.

    tools/cluster/balance.py --levels A-B --seeds K [--strengths S,S...]
        [--scheduler ADDRESS | --workers N] [--program BUBBLESIM] [--content DIR] [--ship]
        [--png FILE] [--run-timeout SECONDS] [-- STATS_OPTION...]

Each run (level, seed, strength) is one task: a worker runs
`BUBBLESIM --content DIR stats --run LEVEL:SEED [--strength S] STATS_OPTION...` and hands its
record back. Once every run has reported, the records go to
`BUBBLESIM stats --levels A-B --seeds K --records - [--strength S] STATS_OPTION...` on this
machine, which prints exactly what `bubblesim stats` prints for the same runs: one block per
strength, in the order given (no --strengths: one block, the bot's default strength).

Without --scheduler a local cluster of N worker processes (default: one per core) runs on this
machine. A worker lost in the middle costs nothing: the scheduler hands its runs to another
worker, and each run's record is taken once. The workers find the program and the content at
the paths given, or, with --ship, get both from here (README, "Balancing on a cluster").
Exit status 0, 1 when runs failed or the summing up did, 2 for bad arguments.
"""

import argparse
import hashlib
import io
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def parse_range(text):
    first, _, last = text.partition("-")
    first, last = int(first), int(last or first)
    if not 1 <= first <= last:
        raise ValueError(text)
    return first, last


def pack(program, content):
    """The program and the content folder as one gzipped tar, and its digest."""
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w:gz") as tar:
        tar.add(program, arcname="bubblesim")
        tar.add(content, arcname="content")
    data = buffer.getvalue()
    return data, hashlib.sha256(data).hexdigest()


def unpacked(payload):
    """Where this worker's machine holds the shipped program and content, unpacked once."""
    data, digest = payload
    folder = os.path.join(tempfile.gettempdir(), "bubblesim-cluster-" + digest[:16])
    if not os.path.isdir(folder):
        staging = tempfile.mkdtemp(prefix=".bubblesim-cluster-")
        with tarfile.open(fileobj=io.BytesIO(data), mode="r:gz") as tar:
            tar.extractall(staging)
        try:
            os.rename(staging, folder)
        except OSError:  # another worker of this machine was first
            shutil.rmtree(staging, ignore_errors=True)
    return os.path.join(folder, "bubblesim"), os.path.join(folder, "content")


def play_run(level, seed, options, program, content, timeout, payload=None):
    """One run's record, played by the program on the worker that takes the task."""
    if payload is not None:
        program, content = unpacked(payload)
    done = subprocess.run(
        [program, "--content", content, "stats", "--run", f"{level}:{seed}", *options],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=timeout, check=True, text=True)
    return done.stdout


def forget_shipped(digest):
    shutil.rmtree(os.path.join(tempfile.gettempdir(), "bubblesim-cluster-" + digest[:16]),
                  ignore_errors=True)


def strength_options(strength):
    return [] if strength is None else ["--strength", strength]


def play_all(client, runs, options, program, content, timeout, ship=False, on_record=None):
    """The record of every (level, seed, strength) in `runs`, by run. `on_record(done, total)`
    is called as each arrives."""
    from distributed import as_completed

    payload = None
    if ship:
        data, digest = pack(program, content)
        payload = client.scatter((data, digest), broadcast=True)
    futures = {}
    for level, seed, strength in runs:
        future = client.submit(play_run, level, seed, strength_options(strength) + options,
                               program, content, timeout, payload,
                               key=f"bubblesim-run-{level}-{seed}-{strength}", pure=False)
        futures[future] = (level, seed, strength)
    records = {}
    for future in as_completed(futures):
        records[futures[future]] = future.result()
        if on_record:
            on_record(len(records), len(runs))
    if ship:
        client.run(forget_shipped, digest)
    return records


def sum_up(program, content, levels, seeds, strength, options, records, png):
    """What `bubblesim stats` prints for these records; None when it failed."""
    command = [program, "--content", content, "stats", "--levels", levels, "--seeds",
               str(seeds), "--records", "-", *strength_options(strength), *options]
    if png:
        command += ["--png", png]
    done = subprocess.run(command, input="".join(records), stdout=subprocess.PIPE, text=True)
    return done.stdout if done.returncode == 0 else None


def main(argv, on_record=None, client=None):
    parser = argparse.ArgumentParser(description="The bot's runs over a Dask cluster.")
    parser.add_argument("--levels", required=True)
    parser.add_argument("--seeds", required=True, type=int)
    parser.add_argument("--strengths")
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--scheduler")
    where.add_argument("--workers", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--program", default="bubblesim")
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--ship", action="store_true")
    parser.add_argument("--png")
    parser.add_argument("--run-timeout", type=float, default=3600)
    parser.add_argument("options", nargs="*", help="more options of bubblesim stats")
    args = parser.parse_args(argv)
    try:
        first, last = parse_range(args.levels)
    except ValueError:
        parser.error("--levels wants A-B with 1 <= A <= B")
    if not 1 <= args.seeds <= 10000 or args.workers < 1:
        parser.error("--seeds wants 1 to 10000, --workers at least 1")
    strengths = args.strengths.split(",") if args.strengths else [None]
    if args.png and len(strengths) > 1:
        parser.error("--png draws one strength's curve")
    program = shutil.which(args.program) or args.program
    program, content = os.path.abspath(program), os.path.abspath(args.content)

    runs = [(level, seed, strength) for strength in strengths
            for level in range(first, last + 1) for seed in range(1, args.seeds + 1)]

    def progress(done, total):
        print(f"balance: {done}/{total} runs", file=sys.stderr)
        if on_record:
            on_record(done, total)

    from distributed import Client, LocalCluster

    own = None
    if client is None:
        if args.scheduler:
            client = own = Client(args.scheduler)
        else:
            cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1,
                                   processes=True, dashboard_address=None)
            client = own = Client(cluster)
    try:
        records = play_all(client, runs, args.options, program, content, args.run_timeout,
                           args.ship, progress)
    except Exception as failure:  # a run failed on every worker that tried it
        print(f"balance: a run failed: {failure}", file=sys.stderr)
        return 1
    finally:
        if own is not None:
            cluster = own.cluster
            own.close()
            if cluster is not None:
                cluster.close()
    for strength in strengths:
        mine = [records[run] for run in runs if run[2] == strength]
        printed = sum_up(program, content, args.levels, args.seeds, strength, args.options,
                         mine, args.png)
        if printed is None:
            return 1
        sys.stdout.write(printed)
    sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
