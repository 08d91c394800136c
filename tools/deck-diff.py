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
import os
import shutil
import sys
import tempfile
import time
from pathlib import Path

from deck_judge import (INIT_FILE, INIT_SETTINGS, first_difference, missing_tool, normalise_log,
                        postprocess, run_bounded, same_number, shorten, verdict_of)

DECK_SUFFIXES = (".cir", ".sp", ".net", ".deck")
PROCESSED_PREFIX = ".deck-diff-processed-"
RAW_NAME = ".deck-diff.raw"
# A deck's folder holding more than this under its subfolders has them linked, not copied.
MAX_COPIED_BYTES = 20_000_000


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
        processed_name = PROCESSED_PREFIX + deck.name
        code, said = postprocess(self.postproc, folder, deck.name, processed_name, self.timeout)
        verdict = "post-processor " + verdict_of(code)
        if code is None or code < 0 or not (folder / processed_name).exists():
            said = said.strip().splitlines()
            return f"{verdict}: {shorten(said[0] if said else '')}", verdict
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

    code = missing_tool(args.ngspice, args.postproc)
    if code is not None:
        return code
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
