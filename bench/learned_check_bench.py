#!/usr/bin/env python3
"""What the learned files' change check costs a whole program, one build against another.

Each run plays computer-against-computer series through the built program, scripted on its
standard input, in a fresh temporary folder with its own copy of the program; the transcript
goes to a file there. Three measures:

  series  a series from empty learned files: the bytes the program read (rchar of
          /proc/PID/io, taken once it has exited and before it is reaped) and its CPU
          (user + system, from wait4);
  big     a series on large learned files (the files of one series from empty, played by
          OLD when given, repeated whole until they reach the size asked for; made once per
          call): the same figures;
  shared  one series alone, and two started together in one folder: the wall time of each,
          and of the pair against the one alone.

With --vs OLD, the two programs run in turn, the order swapped at every repetition so
neither always runs on a warmer machine; every figure is printed as min, median and max,
and NEW/OLD as the ratio of the medians. --vs may be given more than once, to set several
older builds side by side in the same run (old1, old2, ...): each is then set against
the first. The machine may be shared: read the medians.
"""

import argparse
import os
import re
import select
import shutil
import statistics
import sys
import tempfile
import time

LEARNED_FILES = ("ZNTRXB7X6DATA1.TXT", "ZNTRXB7X6DATA2.TXT")
GAMES_SHOWN = re.compile(rb"GAMES = *([0-9]+)")
MEASURES = ("series", "big", "shared")


def fail(message):
    raise SystemExit(f"learned_check_bench: {message}")


def answers(games, game_type):
    # Start prompt, number of games, play speed, the game type (2: computer against itself,
    # 3: the random mover against it), matched openings; then Q at the summary and a key
    # for the closing prompt.
    return f"\n{games}\n1\n{game_type}\n\nq\nx".encode()


class Game:
    """One program started in `folder` on a scripted series; `finish` collects its figures."""

    def __init__(self, folder, games, name, timeout, game_type):
        self.folder = folder
        self.games = games
        self.timeout = timeout
        self.transcript = os.path.join(folder, f"{name}.out")
        script = os.path.join(folder, f"{name}.in")
        with open(script, "wb") as out:
            out.write(answers(games, game_type))
        self.started = time.monotonic()
        pid = os.fork()
        if pid == 0:
            try:
                os.chdir(folder)
                os.dup2(os.open(script, os.O_RDONLY), 0)
                sink = os.open(self.transcript, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                os.dup2(sink, 1)
                os.dup2(sink, 2)
                os.execv("./zantrix", ["./zantrix"])
            finally:
                os._exit(127)
        self.pid = pid
        self.exited = os.pidfd_open(pid)

    def finish(self):
        """Waits for the exit; returns wall seconds, CPU seconds and bytes read."""
        left = self.started + self.timeout - time.monotonic()
        ready, _, _ = select.select([self.exited], [], [], max(left, 0))
        if not ready:
            self.kill()
            fail(f"a {self.games}-game series took longer than {self.timeout} s")
        # The exited child stays a zombie until reaped, and its /proc/PID/io with it.
        os.waitid(os.P_PID, self.pid, os.WEXITED | os.WNOWAIT)
        wall = time.monotonic() - self.started
        with open(f"/proc/{self.pid}/io") as io:
            rchar = int(next(line for line in io if line.startswith("rchar:")).split()[1])
        _, status, usage = os.wait4(self.pid, 0)
        self.pid = None
        os.close(self.exited)
        if os.waitstatus_to_exitcode(status) != 0:
            fail(f"the program ended with status {os.waitstatus_to_exitcode(status)}; see {self.transcript}")
        self.check_summary()
        return {"wall": wall, "cpu": usage.ru_utime + usage.ru_stime, "read": rchar / 1e6}

    def check_summary(self):
        with open(self.transcript, "rb") as transcript:
            transcript.seek(max(0, os.path.getsize(self.transcript) - 8192))
            shown = GAMES_SHOWN.findall(transcript.read())
        if not shown or int(shown[-1]) != self.games:
            fail(f"the summary does not show {self.games} games; see {self.transcript}")

    def kill(self):
        if self.pid is not None:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
            self.pid = None


class Bench:
    def __init__(self, options):
        self.options = options
        self.root = tempfile.mkdtemp(prefix="zantrix_learned_check_bench.")
        self.folders = 0
        self.running = []
        self.big_seed = None

    def close(self, keep=False):
        for game in self.running:
            game.kill()
        if keep:
            print(f"learned_check_bench: the run's folders are kept in {self.root}", file=sys.stderr)
        else:
            shutil.rmtree(self.root, ignore_errors=True)

    def fresh_folder(self, program, seed=None):
        self.folders += 1
        folder = os.path.join(self.root, str(self.folders))
        os.mkdir(folder)
        shutil.copy2(program, os.path.join(folder, "zantrix"))
        for name in LEARNED_FILES if seed else ():
            shutil.copyfile(os.path.join(seed, name), os.path.join(folder, name))
        return folder

    def play(self, folder, games, copies=1, game_type=None):
        """Starts `copies` series together in `folder`, of the measured game type unless
        `game_type` is given; returns each one's figures."""
        timeout = self.options.timeout
        game_type = game_type or self.options.game_type
        self.running = [Game(folder, games, f"series{n}", timeout, game_type) for n in range(copies)]
        figures = [game.finish() for game in self.running]
        self.running = []
        return figures

    def play_once(self, program, games, seed=None, copies=1):
        """As `play`, in a fresh folder that is removed after."""
        folder = self.fresh_folder(program, seed)
        figures = self.play(folder, games, copies)
        shutil.rmtree(folder, ignore_errors=True)
        return figures

    def series(self, program):
        return self.play_once(program, self.options.series_games)[0]

    def make_big_files(self, program):
        folder = self.fresh_folder(program)
        # The files the computer's own games make, whatever type the measured series play.
        self.play(folder, self.options.big_seed_games, game_type=2)
        wanted = self.options.big_mb * 1_000_000
        for name in LEARNED_FILES:
            path = os.path.join(folder, name)
            with open(path, "rb") as one:
                lines = one.read()
            if not lines.endswith(b"\n"):
                fail(f"the series left {name} without a whole last line")
            with open(path, "wb") as out:
                for _ in range(-(-wanted // len(lines))):
                    out.write(lines)
        self.big_seed = folder

    def big(self, program):
        return self.play_once(program, self.options.big_games, self.big_seed)[0]

    def shared(self, program):
        games = self.options.shared_games
        alone = self.play_once(program, games)[0]["wall"]
        # The pair ends when the later one ends.
        pair = max(figures["wall"] for figures in self.play_once(program, games, copies=2))
        return {"alone": alone, "pair": pair, "pair/alone": pair / alone}


def spread(values):
    return min(values), statistics.median(values), max(values)


def report(title, rows, results, labels):
    """rows: (key, heading, format); results: per program label, a list of figure dicts."""
    print(title)
    header = f"  {'':18}" + "".join(f" | {label + ' min':>10} {'median':>9} {'max':>9}" for label in labels)
    for label in labels[1:]:
        header += f" | {label + '/' + labels[0]:>9}"
    print(header)
    for key, heading, form in rows:
        line = f"  {heading:18}"
        medians = []
        for label in labels:
            values = [figures[key] for figures in results[label]]
            low, middle, high = spread(values)
            medians.append(middle)
            line += f" | {low:>10{form}} {middle:>9{form}} {high:>9{form}}"
        for median in medians[1:]:
            line += f" | {median / medians[0]:>9.3f}" if medians[0] else f" | {'-':>9}"
        print(line)
    print(flush=True)


def measure(bench, name, programs, repetitions):
    """Runs each program `repetitions` times, in turn, the order swapped at every repetition."""
    results = {label: [] for label, _ in programs}
    for repetition in range(repetitions):
        order = programs if repetition % 2 == 0 else programs[::-1]
        for label, program in order:
            results[label].append(getattr(bench, name)(program))
    return results


def parse_options():
    parser = argparse.ArgumentParser(
        description="Times the learned files' change check through whole series of the built program: "
        "bytes read and CPU from empty and from large learned files, and two series sharing a folder.")
    parser.add_argument("new", help="the zantrix executable to measure")
    parser.add_argument("--vs", metavar="OLD", action="append", default=[],
                        help="an older executable that NEW is compared with; more than once for several")
    parser.add_argument("--only", default=",".join(MEASURES),
                        help="the measures to take, comma-separated, of: %(default)s")
    parser.add_argument("--repetitions", type=int, default=5, help="runs of each program for series and big (5)")
    parser.add_argument("--shared-repetitions", type=int, default=3,
                        help="runs of each program for shared: one alone and one pair each (3)")
    parser.add_argument("--series-games", type=int, default=300, help="games of a series from empty files (300)")
    parser.add_argument("--big-games", type=int, default=100, help="games of a series on large files (100)")
    parser.add_argument("--big-mb", type=int, default=100, help="size of each large learned file, in MB (100)")
    parser.add_argument("--big-seed-games", type=int, default=300,
                        help="games of the series whose learned files are repeated to make the large ones (300)")
    parser.add_argument("--shared-games", type=int, default=1000, help="games of each shared series (1000)")
    parser.add_argument("--game-type", type=int, choices=(2, 3), default=2,
                        help="the measured series' game type: 2, the computer against itself, or 3, the random "
                        "mover (O) against it (2)")
    parser.add_argument("--timeout", type=float, default=600, help="the longest one series may take, in s (600)")
    options = parser.parse_args()
    options.only = options.only.split(",")
    for name in options.only:
        if name not in MEASURES:
            parser.error(f"unknown measure {name!r}; the measures are {', '.join(MEASURES)}")
    for program in [options.new, *options.vs]:
        if not os.access(program, os.X_OK):
            parser.error(f"{program} is not an executable")
    for count in ("repetitions", "shared_repetitions", "series_games", "big_games", "big_mb", "big_seed_games",
                  "shared_games"):
        if getattr(options, count) <= 0:
            parser.error(f"--{count.replace('_', '-')} needs a whole number above 0")
    return options


def main():
    options = parse_options()
    olds = options.vs
    programs = [("old" if len(olds) == 1 else f"old{n + 1}", os.path.abspath(old)) for n, old in enumerate(olds)]
    programs.append(("new", os.path.abspath(options.new)))
    labels = [label for label, _ in programs]
    for label, program in programs:
        print(f"{label}: {program}")
    print(flush=True)
    bench = Bench(options)
    failed = True
    try:
        reads = [("read", "bytes read (MB)", ".1f"), ("cpu", "CPU (s)", ".3f"), ("wall", "wall (s)", ".3f")]
        if "series" in options.only:
            results = measure(bench, "series", programs, options.repetitions)
            report(f"series: {options.series_games} games from empty learned files, "
                   f"{options.repetitions} runs of each", reads, results, labels)
        if "big" in options.only:
            # Written by the program compared against, when there is one.
            bench.make_big_files(programs[0][1])
            sizes = [os.path.getsize(os.path.join(bench.big_seed, name)) / 1e6 for name in LEARNED_FILES]
            results = measure(bench, "big", programs, options.repetitions)
            report(f"big: {options.big_games} games on learned files of "
                   f"{' and '.join(f'{size:.1f}' for size in sizes)} MB, {options.repetitions} runs of each",
                   reads, results, labels)
        if "shared" in options.only:
            results = measure(bench, "shared", programs, options.shared_repetitions)
            report(f"shared: {options.shared_games}-game series, one alone and two started together in one folder, "
                   f"{options.shared_repetitions} runs of each",
                   [("alone", "alone wall (s)", ".3f"), ("pair", "pair wall (s)", ".3f"),
                    ("pair/alone", "pair/alone", ".3f")], results, labels)
        failed = False
    except KeyboardInterrupt:
        failed = False
        sys.exit(130)
    finally:
        # A failed run's transcript tells why.
        bench.close(keep=failed)


if __name__ == "__main__":
    main()
