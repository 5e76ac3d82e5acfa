#!/usr/bin/env python3
"""Start-up of the main program to "Server ready", the whole process and the stand-in server
included: from starting `tolvar` until the server has answered its first block and the program
has sent the stored settings (the first command, which the stand-in records as it reads it).

Each run starts as a new user would (fresh settings, documents and temporary folders, so the
shipped settings are copied and the working folder made) or as a returning one (--warm: the
folders of the previous run). Prints every time and the median.

    bench/startup/startup_bench.py [--tolvar build/Tolvar/tolvar] [--runs 9] [--warm]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

POLL = 0.002     # seconds between looks at the record file
BOUND = 20.0     # a run that takes longer has failed


def one_run(tolvar, home):
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    record = os.path.join(home, "commands.txt")
    if os.path.exists(record):
        os.remove(record)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=runtime,
               QT_QPA_PLATFORM="offscreen", TLVSTART_RECORD=record)
    start = time.perf_counter()
    process = subprocess.Popen([tolvar], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            if os.path.exists(record) and os.path.getsize(record) > 0:
                return time.perf_counter() - start
            if process.poll() is not None:
                raise RuntimeError("tolvar ended before the server was ready (exit %d)" % process.returncode)
            if time.perf_counter() - start > BOUND:
                raise RuntimeError("the server was not ready within %.0f s" % BOUND)
            time.sleep(POLL)
    finally:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tolvar", default="build/Tolvar/tolvar")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--warm", action="store_true", help="keep the user's folders between runs")
    args = parser.parse_args()
    tolvar = os.path.abspath(args.tolvar)
    if not os.access(tolvar, os.X_OK):
        sys.exit("no program at %s (build it first: cmake --build <build> --target tolvar)" % tolvar)

    times = []
    base = tempfile.mkdtemp(prefix="startup_bench.")
    try:
        for run in range(args.runs):
            home = os.path.join(base, "home" if args.warm else "home%d" % run)
            if args.warm and run == 0:
                one_run(tolvar, home)  # the first start of that user sets the folders up
            elapsed = one_run(tolvar, home)
            times.append(elapsed)
            print("run %d: %.0f ms" % (run + 1, elapsed * 1000))
    finally:
        shutil.rmtree(base, ignore_errors=True)
    print("start to \"Server ready\" (%s start), median of %d runs: %.0f ms (goal: under 1000 ms)"
          % ("returning" if args.warm else "first", len(times), statistics.median(times) * 1000))


if __name__ == "__main__":
    main()
