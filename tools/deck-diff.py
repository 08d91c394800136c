#!/usr/bin/env python3
"""Says which SPICE decks ngspice runs differently after the netlist post-processor.

For each deck, ngspice -b runs the deck as it is and its processed copy: what ngspice prints and
the vectors of its ASCII raw file are compared, with run times, memory figures and dates set aside
and errors compared without their line numbers. Prints one line per deck that differs
and a total, with the time taken.

Each run works in a scratch copy of the deck's folder (with its subfolders, but for a large tree,
which is linked; the entries of the folder above are linked), so that includes resolve as they
do for the user, what a deck writes lands in the copy, and nothing is left in the decks'
folders (unless a deck writes into the folder above or a linked tree). Post-processor
input is the deck with its first line made a comment: in a netlist run the netlister's own
header comes first. ngspice takes a deck's first line for its title: the processed copy gets the
deck's own in place of the post-processor's title line, so that both runs print the same title.
Every run gets the same random seed, and ngspice loads its models on one thread.

usage: deck-diff.py [--postproc PROGRAM] [--ngspice PROGRAM] [--jobs N] [--timeout S]
                    [--verbose] FOLDER_OR_DECK...
Exit code: 0 when no deck differs, 1 when some do, 2 on bad arguments, 77 without ngspice.
"""

import argparse
import concurrent.futures
import difflib
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

DECK_SUFFIXES = (".cir", ".sp", ".net", ".deck")
SEED = 1
# ngspice reads the seed of its random functions and the number of threads that load its
# transistor models from its init file. One thread: with several, the order in which their
# currents are summed changes from run to run, and with it the time steps.
INIT_FILE = ".spiceinit"
INIT_SETTINGS = f"set rndseed={SEED}\nset num_threads=1\n"
PROCESSED_PREFIX = ".deck-diff-processed-"
INPUT_PREFIX = ".deck-diff-input-"
RAW_NAME = ".deck-diff.raw"
# A deck's folder holding more than this under its subfolders has them linked, not copied.
MAX_COPIED_BYTES = 20_000_000

# Lines that differ from run to run: times, memory, dates, the host's figures and the progress of
# a transient analysis.
VOLATILE_LINES = re.compile(
    r"^\s*("
    r"total (analysis|elapsed|cpu) time|total dram available|dram currently available"
    r"|maximum ngspice program size|current ngspice program size|shared ngspice pages"
    r"|text \(code\) pages|stack =|library pages|date:"
    r"|reference value\s*:|.*\btime\s*(\(seconds\))?\s*=\s*[\d.]+\s*$|resident set size"
    r"|.*\b(mon|tue|wed|thu|fri|sat|sun) (jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)"
    r" [ \d]\d \d\d:\d\d:\d\d"
    r")",
    re.IGNORECASE,
)
# Line numbers of messages and of the deck's listing, which the processed copy's own title and
# commented first line shift.
LINE_NUMBER = re.compile(
    r"\b(line|lines in the deck =)(\s+no\.)?(\s*:)?\s*\d+|^(\s*)\d+( : )", re.IGNORECASE)
# What the shell says of a program a deck starts and this machine lacks (gnuplot, gv, xterm): it
# lands among ngspice's own output wherever the other process happens to write it.
SHELL_MESSAGE = re.compile(r"sh: \d+: |[\w./+-]+: not found")
NUMBER = re.compile(r"^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$")


def normalise_log(text, names):
    """The lines of what ngspice printed that should not change with the post-processor.

    names: pairs (text, replacement) for the scratch paths and file names of the run."""
    lines = []
    for line in SHELL_MESSAGE.sub("", text).splitlines():
        for name, replacement in names:
            line = line.replace(name, replacement)
        if VOLATILE_LINES.match(line):
            continue
        line = LINE_NUMBER.sub(r"\1\4 #\5", line.rstrip())
        if line:
            lines.append(line)
    return lines


def same_number(a, b, rtol, scale=0.0):
    return a == b or abs(a - b) <= rtol * max(abs(a), abs(b), scale) or (
        math.isnan(a) and math.isnan(b))


def same_line(a, b, rtol):
    """Whether two printed lines are the same, numbers within rtol of each other."""
    if a == b:
        return True
    words_a, words_b = a.split(), b.split()
    if len(words_a) != len(words_b):
        return False
    for x, y in zip(words_a, words_b):
        if x == y:
            continue
        if not (NUMBER.match(x) and NUMBER.match(y) and same_number(float(x), float(y), rtol)):
            return False
    return True


def first_difference(lines_a, lines_b, rtol, other="processed"):
    """A short text naming the first line that differs, None when none does."""
    for a, b in zip(lines_a, lines_b):
        if not same_line(a, b, rtol):
            return f"printed {shorten(a)!r}, {other} {shorten(b)!r}"
    if len(lines_a) != len(lines_b):
        extra = lines_a[len(lines_b)] if len(lines_a) > len(lines_b) else lines_b[len(lines_a)]
        who = "original" if len(lines_a) > len(lines_b) else other
        return f"only the {who} printed {shorten(extra)!r}"
    return None


def shorten(text, width=90):
    text = text.strip()
    return text if len(text) <= width else text[: width - 3] + "..."


def parse_raw(text):
    """The plots of an ASCII raw file: a list of (plot name, [(vector name, [values])])."""
    plots = []
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        if not lines[i].startswith("Plotname:"):
            i += 1
            continue
        name = lines[i].split(":", 1)[1].strip()
        count = 0
        while i < len(lines) and not lines[i].startswith("Variables:"):
            if lines[i].startswith("No. Variables:"):
                count = int(lines[i].split(":", 1)[1])
            i += 1
        vectors = []
        for line in lines[i + 1 : i + 1 + count]:
            words = line.split()
            vectors.append((words[1] if len(words) > 1 else "", []))
        i += 1 + count
        while i < len(lines) and not lines[i].startswith("Values:"):
            i += 1
        i += 1
        values = []
        while i < len(lines) and not lines[i].startswith("Title:"):
            values.extend(lines[i].split())
            i += 1
        # Each point is its index, then one value per vector (complex values as "re,im").
        for point in range(0, len(values) // (count + 1) if count else 0):
            for k in range(count):
                vectors[k][1].append(values[point * (count + 1) + 1 + k])
        plots.append((name, vectors))
    return plots


def raw_values(word, scale):
    """The numbers of a value; of the scale vector (time, frequency) the real part only, as
    ngspice leaves the imaginary part of a complex plot's scale unset."""
    parts = word.split(",")
    return [float(part) for part in (parts[:1] if scale else parts)]


def raw_difference(raw_a, raw_b, rtol, other="processed"):
    """A short text naming the first vector value that differs, None when none does."""
    plots_a, plots_b = parse_raw(raw_a), parse_raw(raw_b)
    if len(plots_a) != len(plots_b):
        return f"raw file: {len(plots_a)} plots, {other} {len(plots_b)}"
    for (name_a, vectors_a), (name_b, vectors_b) in zip(plots_a, plots_b):
        names_a = [v[0] for v in vectors_a]
        names_b = [v[0] for v in vectors_b]
        if name_a != name_b or names_a != names_b:
            return f"raw file: plot {name_a} {shorten(' '.join(names_a), 60)}, {other} " \
                   f"{name_b} {shorten(' '.join(names_b), 60)}"
        for (vector, values_a), (_, values_b) in zip(vectors_a, vectors_b):
            if len(values_a) != len(values_b):
                return f"raw file: {vector} has {len(values_a)} points, {other} {len(values_b)}"
            numbers_a = [raw_values(w, vector is vectors_a[0][0]) for w in values_a]
            numbers_b = [raw_values(w, vector is vectors_a[0][0]) for w in values_b]
            scale = max((abs(x) for n in numbers_a for x in n), default=0.0)
            for point, (a, b) in enumerate(zip(numbers_a, numbers_b)):
                if len(a) != len(b) or not all(
                        same_number(x, y, rtol, scale) for x, y in zip(a, b)):
                    return f"raw file: {vector} at point {point}: {values_a[point]}, " \
                           f"{other} {values_b[point]}"
    return None


def run_bounded(command, cwd, timeout, env=None):
    """Runs a command in its own process group; returns (exit code or None on timeout, output,
    error output). The two outputs are kept apart: how they interleave in one pipe depends on
    buffering, not on the deck. The input is an empty pipe (communicate closes it), which needs
    no right to /dev/null."""
    with subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.PIPE,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          start_new_session=True) as process:
        try:
            output, errors = process.communicate(timeout=timeout)
            code = process.returncode
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            output, errors = process.communicate()
            code = None
        return code, output.decode("utf-8", "replace"), errors.decode("utf-8", "replace")


def make_scratch(deck_dir, scratch):
    """A copy of the deck's folder under scratch/up/, beside links to the folder's neighbours.
    Returns the copy's path."""
    up = scratch / "up"
    up.mkdir(parents=True)
    parent = deck_dir.parent
    if parent != deck_dir:
        for entry in parent.iterdir():
            if entry.name != deck_dir.name:
                (up / entry.name).symlink_to(entry)
    copy = up / (deck_dir.name or "root")
    if tree_bytes(deck_dir, MAX_COPIED_BYTES) <= MAX_COPIED_BYTES:
        shutil.copytree(deck_dir, copy, symlinks=True)
    else:
        copy.mkdir()
        for entry in deck_dir.iterdir():
            if entry.is_file():
                shutil.copy2(entry, copy / entry.name)
            else:
                (copy / entry.name).symlink_to(entry)
    for folder, _, files in os.walk(copy):
        for name in files:
            if not os.path.islink(os.path.join(folder, name)):
                os.chmod(os.path.join(folder, name), 0o644)
    # ngspice reads the init file of the current folder, else the user's; the settings come
    # first, so that those the file makes itself win.
    init = copy / INIT_FILE
    user_init = Path.home() / INIT_FILE
    own = init if init.exists() else user_init if user_init.exists() else None
    text = own.read_text(errors="replace") if own else ""
    init.unlink(missing_ok=True)
    init.write_text(INIT_SETTINGS + text)
    return copy


def tree_bytes(folder, limit):
    """The bytes of the files under the folder, counted up to a little past limit."""
    total = 0
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            total += 0 if os.path.islink(path) else os.path.getsize(path)
            if total > limit:
                return total
    return total


class Judge:
    def __init__(self, args):
        self.postproc = args.postproc
        self.ngspice = args.ngspice
        self.timeout = args.timeout
        self.rtol = args.rtol
        self.show_diff = args.diff
        self.env = dict(os.environ, SPICE_ASCIIRAWFILE="1")

    def simulate(self, folder, deck_name):
        """A run of the deck in the scratch folder: what ngspice printed, and its raw file (None
        when there was none); None when ngspice runs too long."""
        code, output, errors = run_bounded([self.ngspice, "-b", deck_name], folder, self.timeout,
                                           self.env)
        if code is None:
            return None
        run_bounded([self.ngspice, "-b", "-r", RAW_NAME, deck_name], folder, self.timeout,
                    self.env)
        raw_path = folder / RAW_NAME
        raw = raw_path.read_text(errors="replace") if raw_path.exists() else None
        # Error output after the output, so that one comparison covers both.
        return code, output + "\n" + errors, raw

    def difference(self, run_a, run_b, other="processed"):
        """A short text naming the first difference of two runs (exit code, log, raw file, names
        as in normalise_log), None when they are the same."""
        (code_a, log_a, raw_a, names_a), (code_b, log_b, raw_b, names_b) = run_a, run_b
        if code_b < 0 <= code_a:
            return f"ngspice crashes on the {other} copy (signal {-code_b})"
        lines_a = normalise_log(log_a, names_a)
        lines_b = normalise_log(log_b, names_b)
        reason = first_difference(lines_a, lines_b, self.rtol, other)
        if reason and self.show_diff:
            reason += "\n" + "\n".join(list(difflib.unified_diff(
                lines_a, lines_b, "original", other, lineterm="", n=1))[:40])
        if reason is None and (raw_a is None) != (raw_b is None):
            reason = "raw file written by the " + ("original" if raw_a else other) + " only"
        if reason is None and raw_a is not None:
            reason = raw_difference(raw_a, raw_b, self.rtol, other)
        if reason is None and code_a != code_b:
            reason = f"ngspice exits with {code_a}, {other} with {code_b}"
        return reason

    def run_original(self, deck, scratch):
        folder = make_scratch(deck.parent, scratch)
        run = self.simulate(folder, deck.name)
        return run and run + ([(str(folder), str(deck.parent))],)

    def run_processed(self, deck, scratch):
        """The run of the processed copy, or a reason it could not run; and the post-processor's
        verdict."""
        folder = make_scratch(deck.parent, scratch)
        text = deck.read_bytes()
        title = text.split(b"\n", 1)[0]
        processed_name = PROCESSED_PREFIX + deck.name
        input_name = INPUT_PREFIX + deck.name
        (folder / input_name).write_bytes(b"* " + text)
        code, report, messages = run_bounded([self.postproc, input_name, processed_name], folder,
                                             self.timeout)
        (folder / input_name).unlink()
        (folder / (processed_name + ".err")).unlink(missing_ok=True)
        verdict = "post-processor " + (
            "times out" if code is None else f"crashes (signal {-code})" if code < 0 else
            "reports errors" if code else "succeeds")
        output = folder / processed_name
        if code is None or code < 0 or not output.exists():
            said = (messages + report).strip().splitlines()
            return f"{verdict}: {shorten(said[0] if said else '')}", verdict
        lines = output.read_bytes().split(b"\n", 1)
        if lines[0].startswith(b"*"):
            output.write_bytes(title + b"\n" + (lines[1] if len(lines) > 1 else b""))
        run = self.simulate(folder, processed_name)
        if run is None:
            return f"processed: ngspice runs longer than {self.timeout:g} s", verdict
        return run + ([(str(folder), str(deck.parent)), (processed_name, deck.name)],), verdict

    def judge(self, deck, scratch):
        """A short reason when the deck differs after processing, else None; and the
        post-processor's verdict."""
        original = self.run_original(deck, scratch / "original")
        if original is None:
            return f"original: ngspice runs longer than {self.timeout:g} s", None
        processed, verdict = self.run_processed(deck, scratch / "processed")
        if isinstance(processed, str):
            return processed, verdict
        reason = self.difference(original, processed)
        if reason is None:
            return None, verdict
        # A deck whose original run differs from itself cannot be judged by its output.
        again = self.run_original(deck, scratch / "again")
        unsteady = again and self.difference(original, again, "again")
        if unsteady:
            reason = f"the original differs from run to run: {unsteady}"
        if verdict != "post-processor succeeds":
            reason += f" ({verdict})"
        return reason, verdict


def find_decks(paths):
    decks = []
    for path in paths:
        path = Path(path).resolve()
        if path.is_file():
            decks.append(path)
        elif path.is_dir():
            decks.extend(sorted(p for p in path.rglob("*")
                                if p.is_file() and p.suffix.lower() in DECK_SUFFIXES))
        else:
            raise FileNotFoundError(path)
    return decks


def default_postproc():
    here = Path(__file__).resolve().parent.parent
    return str(here / "build" / "tools" / "postproc" / "netlist-postproc")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("paths", nargs="+", metavar="FOLDER_OR_DECK")
    parser.add_argument("--postproc", default=default_postproc(),
                        help="the post-processor program (default: this tree's build)")
    parser.add_argument("--ngspice", default="ngspice")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--timeout", type=float, default=60.0,
                        help="seconds each run may take")
    parser.add_argument("--rtol", type=float, default=1e-9,
                        help="relative difference below which numbers count as the same")
    parser.add_argument("--verbose", action="store_true",
                        help="also list the decks that run alike")
    parser.add_argument("--diff", action="store_true",
                        help="show how the printed lines differ")
    args = parser.parse_args()

    if shutil.which(args.ngspice) is None:
        print(f"{args.ngspice} not found: nothing judged")
        return 77
    if not os.access(args.postproc, os.X_OK):
        print(f"{args.postproc}: no such program")
        return 2
    args.ngspice = shutil.which(args.ngspice)
    args.postproc = str(Path(args.postproc).resolve())
    try:
        decks = find_decks(args.paths)
    except FileNotFoundError as missing:
        print(f"{missing}: no such file or folder")
        return 2

    start = time.monotonic()
    judge = Judge(args)
    differing = 0
    postproc_errors = 0
    with tempfile.TemporaryDirectory(prefix="deck-diff-") as scratch:
        def work(index):
            folder = Path(scratch) / str(index)
            try:
                return judge.judge(decks[index], folder)
            except OSError as error:
                return f"not judged: {error}", None
            finally:
                shutil.rmtree(folder, ignore_errors=True)

        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            results = pool.map(work, range(len(decks)))
            for deck, (reason, postproc) in zip(decks, results):
                shown = os.path.relpath(deck)
                if postproc and postproc != "post-processor succeeds":
                    postproc_errors += 1
                if reason:
                    differing += 1
                    print(f"{shown}: {reason}", flush=True)
                elif args.verbose:
                    print(f"{shown}: same ({postproc})", flush=True)
    elapsed = time.monotonic() - start
    print(f"{differing} of {len(decks)} decks differ; the post-processor reported errors on "
          f"{postproc_errors}; {elapsed:.1f} s with {args.jobs} jobs")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
