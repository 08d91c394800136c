#!/usr/bin/env python3
"""Runs random decks through the post-processor and ngspice, and says which print other values.

Each deck (tools/deck_generator.py, one per seed) runs in `ngspice -b` as generated and after
the netlist post-processor, and what ngspice printed (values with 17 digits) is compared
exactly. Each deck is sorted into one of:
  same            both runs print the same
  differs         the post-processor said done, and the processed deck prints otherwise
  refused         the post-processor reported failure (or crashed) on a deck ngspice runs
  original fails  ngspice does not run the deck as generated (an error, no value printed)
  unsteady        the deck as generated prints otherwise from run to run
Decks that differ or are refused are written to the output folder, one folder per seed holding
the deck, its files, the processed copy and why.txt.

usage:
  random-decks.py run [--seeds A..B | --count N --seed S] [--jobs N] [--out FOLDER]
  random-decks.py reduce DECK_FOLDER [--out FOLDER]   shrinks a kept deck to a minimal one
  random-decks.py judge DECK                            sorts one deck (a file or a kept folder)
  random-decks.py write SEED FOLDER                     writes the deck of a seed
Exit code of run: 0 when no deck differs or is refused, 1 when some do, 2 on bad arguments,
77 without ngspice.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

from deck_generator import DECK_NAME, RANDOM_FUNCTIONS, generate, is_hierarchical
from deck_judge import (INIT_FILE, INIT_SETTINGS, NUMBER, first_difference, missing_tool,
                        normalise_log, postprocess, run_bounded, verdict_of)

PROCESSED_NAME = "processed.sp"
CALLS_RANDOM = re.compile(r"\b(" + "|".join(sorted(RANDOM_FUNCTIONS)) + r")\s*\(", re.IGNORECASE)
CLASSES = ["same", "differs", "refused", "original fails", "unsteady"]
# What ngspice prints when it does not run a deck as meant, though it may still exit with 0.
NGSPICE_ERROR = re.compile(
    r"\berror\b|unknown parameter|undefined parameter|cannot compute|no such vector"
    r"|is not available|unsolved|simulation interrupted|can't find model|unknown subckt"
    r"|not found", re.IGNORECASE)
REPORT_ERRORS = "********** ERROR Messages **********"
# How ngspice lists a parameter of a model that it cannot show (the noise parameters of a level 1
# MOSFET): no error of the run.
UNSHOWN_PARAMETER = re.compile(r"<<NAN, error = \d+>>")
# A value ngspice printed: "v(n1) = 1.0e+00" of print and meas.
VALUE_LINE = re.compile(r"^\s*\S+\s*=\s*[-+]?(\d|\.\d|nan|inf)", re.IGNORECASE)


@dataclass
class Verdict:
    kind: str
    reason: str = ""
    size: str = ""  # for "differs": "in the last digits", "by more than 1e-12", "in text"

    def label(self):
        return f"{self.kind} {self.size}".strip()


class Tools:
    def __init__(self, postproc, ngspice, timeout):
        self.postproc = postproc
        self.ngspice = ngspice
        self.timeout = timeout

    def simulate(self, folder, deck_name):
        """(exit code or None on timeout, what ngspice printed)."""
        code, output, errors = self.patiently(
            lambda timeout: run_bounded([self.ngspice, "-b", deck_name], folder, timeout))
        return code, output + "\n" + errors

    def patiently(self, step):
        """The step (given its time limit) run again with a longer limit when it runs out: a
        machine busy with other work stalls a run now and then."""
        result = step(self.timeout)
        return step(self.timeout * 4) if result[0] is None else result

    def write(self, files, folder):
        folder.mkdir(parents=True, exist_ok=True)
        for name, text in files.items():
            (folder / name).write_text(text)
        (folder / INIT_FILE).write_text(INIT_SETTINGS)

    def judge(self, files, folder):
        """The verdict on a deck given as {file name: text}, run in the (new) folder."""
        self.write(files, folder)
        code, log = self.simulate(folder, DECK_NAME)
        original = normalise_log(log, [])
        # The deck's title, which ngspice prints, may say anything.
        said = [line for line in original
                if NGSPICE_ERROR.search(line) and not line.startswith("Circuit: ")
                and not UNSHOWN_PARAMETER.search(line)]
        if code != 0 or said or not any(map(VALUE_LINE.match, original)):
            return Verdict("original fails", said[0] if said else
                           f"ngspice exits with {code}" if code else "no value printed")
        pcode, said = self.patiently(lambda timeout: postprocess(
            self.postproc, folder, DECK_NAME, PROCESSED_NAME, timeout))
        if pcode != 0:
            return Verdict("refused", f"post-processor {verdict_of(pcode)}: {report_errors(said)}")
        code_b, log_b = self.simulate(folder, PROCESSED_NAME)
        processed = normalise_log(log_b, [(PROCESSED_NAME, DECK_NAME)])
        reason = first_difference(original, processed, 0.0)
        if reason is None and code_b != code:
            reason = f"ngspice exits with {code}, processed with {code_b}"
        if reason is None:
            return Verdict("same")
        # A random function's draw can repeat by chance, so one run again cannot clear it.
        if CALLS_RANDOM.search("\n".join(files.values())):
            return Verdict("unsteady", f"calls a random function; {reason}")
        again = normalise_log(self.simulate(folder, DECK_NAME)[1], [])
        unsteady = first_difference(original, again, 0.0, "again")
        if unsteady:
            return Verdict("unsteady", unsteady)
        return Verdict("differs", reason, difference_size(original, processed))


def report_errors(said):
    """The first error texts of the post-processor's report (else what it said first)."""
    lines = [line.strip() for line in said.splitlines() if line.strip()]
    if REPORT_ERRORS in lines:
        lines = lines[lines.index(REPORT_ERRORS) + 1:]
    return " / ".join(lines[:3])


def difference_size(lines_a, lines_b):
    """How far the printed values lie apart: the largest relative difference of numbers on lines
    that differ only in numbers."""
    largest = 0.0
    for a, b in zip(lines_a, lines_b):
        words_a, words_b = a.split(), b.split()
        if a == b:
            continue
        if len(words_a) != len(words_b):
            return "in text"
        for x, y in zip(words_a, words_b):
            if x == y:
                continue
            if not (NUMBER.match(x) and NUMBER.match(y)):
                return "in text"
            fx, fy = float(x), float(y)
            largest = max(largest, abs(fx - fy) / max(abs(fx), abs(fy), 1e-300))
    if len(lines_a) != len(lines_b):
        return "in text"
    return "in the last digits" if largest <= 1e-12 else "by more than 1e-12"


def read_deck(path):
    """The files of a kept deck (a folder holding deck.sp and the files it reads), or of a deck
    file with the files beside it that it names."""
    path = Path(path)
    if path.is_file():
        text = path.read_text()
        return {DECK_NAME: text, **{p.name: p.read_text() for p in path.parent.iterdir()
                                    if p.is_file() and p != path and p.name in text}}
    return {p.name: p.read_text() for p in sorted(path.iterdir())
            if p.is_file() and p.name not in (PROCESSED_NAME, "why.txt", INIT_FILE)
            and not p.name.startswith(".")}


def keep(files, folder, verdict, scratch):
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in files.items():
        (folder / name).write_text(text)
    processed = scratch / PROCESSED_NAME
    if processed.exists():
        shutil.copy(processed, folder / PROCESSED_NAME)
    (folder / "why.txt").write_text(f"{verdict.label()}: {verdict.reason}\n")


def parse_seeds(args):
    if args.seeds:
        match = re.fullmatch(r"(\d+)\.\.(\d+)", args.seeds)
        if not match:
            raise ValueError("--seeds takes A..B")
        return list(range(int(match[1]), int(match[2]) + 1))
    return list(range(args.seed, args.seed + args.count))


def run(args, tools):
    seeds = parse_seeds(args)
    out = Path(args.out)
    counts = {label: 0 for label in CLASSES}
    nested = {label: 0 for label in CLASSES}  # the decks that place cells in cells
    sizes = {}
    start = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="random-decks-") as scratch:
        def work(seed):
            folder = Path(scratch) / str(seed)
            files = generate(seed)
            try:
                verdict = tools.judge(files, folder)
            except OSError as error:
                verdict = Verdict("original fails", f"not judged: {error}")
            if verdict.kind in ("differs", "refused"):
                keep(files, out / verdict.kind.replace(" ", "-") / str(seed), verdict, folder)
            shutil.rmtree(folder, ignore_errors=True)
            return verdict, is_hierarchical(files)

        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            for seed, (verdict, hierarchical) in zip(seeds, pool.map(work, seeds)):
                counts[verdict.kind] += 1
                nested[verdict.kind] += hierarchical
                if verdict.size:
                    sizes[verdict.size] = sizes.get(verdict.size, 0) + 1
                if verdict.kind in ("differs", "refused") or args.verbose:
                    print(f"seed {seed}: {verdict.label()}: {verdict.reason}", flush=True)
    elapsed = time.monotonic() - start
    detail = ", ".join(f"{n} {s}" for s, n in sorted(sizes.items()))
    print(f"{len(seeds)} decks: " + ", ".join(f"{counts[c]} {c}" for c in CLASSES)
          + (f" (differs: {detail})" if detail else "")
          + f"; {elapsed:.1f} s with {args.jobs} jobs")
    print(f"{sum(nested.values())} of them place cells in cells: "
          + ", ".join(f"{nested[c]} {c}" for c in CLASSES))
    if counts["differs"] or counts["refused"]:
        print(f"kept in {out}")
    return 1 if counts["differs"] or counts["refused"] else 0


# --- reducing -------------------------------------------------------------------------------------

class Reducer:
    """Shrinks a deck while its verdict keeps its label: first whole lines (delta debugging),
    then the terms of each expression."""

    def __init__(self, tools, files, scratch):
        self.tools = tools
        self.scratch = Path(scratch)
        self.tries = 0
        self.target = self.verdict(files).label()
        split = one_per_line(files)
        self.files = split if self.holds(split) else files

    def verdict(self, files):
        self.tries += 1
        folder = self.scratch / str(self.tries)
        try:
            return self.tools.judge(files, folder)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def holds(self, files):
        return self.verdict(files).label() == self.target

    def units(self, files):
        # The deck's title line stays: ngspice takes the first line for one.
        return [(name, i) for name, text in files.items()
                for i, line in enumerate(text.splitlines())
                if not (name == DECK_NAME and (i == 0 or KEPT_LINES.match(line)))]

    def keep_units(self, files, kept):
        kept = set(kept)
        result = {}
        for name, text in files.items():
            lines = text.splitlines()
            result[name] = "\n".join(line for i, line in enumerate(lines)
                                     if (name, i) in kept or (name == DECK_NAME and (
                                         i == 0 or KEPT_LINES.match(line)))) + "\n"
        return result

    def reduce_lines(self):
        units = self.units(self.files)
        chunks = 2
        while len(units) >= 2:
            size = max(1, len(units) // chunks)
            parts = [units[i:i + size] for i in range(0, len(units), size)]
            for part in parts:
                rest = [u for u in units if u not in part]
                if self.holds(self.keep_units(self.files, rest)):
                    self.files = self.keep_units(self.files, rest)
                    units = self.units(self.files)
                    chunks = max(chunks - 1, 2)
                    break
            else:
                if size == 1:
                    break
                chunks = min(chunks * 2, len(units))
        self.files = {n: t for n, t in self.files.items() if t.strip() or n == DECK_NAME}

    def reduce_blocks(self):
        """Drops whole .subckt and .if blocks, which line by line go only with their ends."""
        changed = True
        while changed:
            changed = False
            lines = self.files[DECK_NAME].splitlines()
            for start, end in blocks(lines):
                trial = dict(self.files)
                trial[DECK_NAME] = "\n".join(lines[:start] + lines[end + 1:]) + "\n"
                if self.holds(trial):
                    self.files = trial
                    changed = True
                    break

    def reduce_expressions(self):
        changed = True
        while changed:
            changed = False
            for name, text in list(self.files.items()):
                for start, end in expression_spans(text):
                    inner = text[start:end]
                    for candidate in simpler_terms(inner):
                        trial = dict(self.files)
                        trial[name] = text[:start] + candidate + text[end:]
                        if self.holds(trial):
                            self.files = trial
                            changed = True
                            break
                    if changed:
                        break
                if changed:
                    break

    def reduce(self):
        self.reduce_lines()
        self.reduce_blocks()
        self.reduce_expressions()
        self.reduce_lines()
        return self.files


ASSIGNMENT = re.compile(r"([A-Za-z_]\w*)\s*=\s*(\{[^{}]*\}|'[^']*'|\S+)")
# Lines a reduced deck keeps: ngspice takes the first line for a title, and values are to be
# printed with all their digits.
KEPT_LINES = re.compile(r"^(\.control|\.endc|\.end|set numdgt=17)\s*$", re.IGNORECASE)


def one_per_line(files):
    """The deck with continuation lines joined, and each assignment of a .param line and each
    vector of a print line on a line of its own, so that they can go one by one."""
    lines = []
    for line in files[DECK_NAME].splitlines():
        if line.startswith("+") and lines:
            lines[-1] += " " + line[1:].strip()
        else:
            lines.append(line)
    result = []
    for line in lines:
        words = line.split()
        if len(words) > 2 and words[0].lower() == "print":
            result.extend(f"print {w}" for w in words[1:])
        elif words and words[0].lower() == ".param" and len(ASSIGNMENT.findall(line)) > 1:
            result.extend(f"{words[0]} {m.group(0)}" for m in ASSIGNMENT.finditer(line))
        else:
            result.append(line)
    return dict(files, **{DECK_NAME: "\n".join(result) + "\n"})


def blocks(lines):
    """(first, last) line of each .subckt ... .ends and .if ... .endif block."""
    found = []
    for opener, closer in ((".subckt", ".ends"), (".if", ".endif")):
        starts = []
        for i, line in enumerate(lines):
            word = line.split()[0].lower() if line.split() else ""
            if word == opener:
                starts.append(i)
            elif word == closer and starts:
                found.append((starts.pop(), i))
    return found


def expression_spans(text):
    """(start, end) of the text inside each brace group and single-quoted expression."""
    spans = []
    for match in re.finditer(r"\{([^{}]*)\}|'([^'\n]*)'", text):
        group = 1 if match.group(1) is not None else 2
        spans.append((match.start(group), match.end(group)))
    return spans


def top_level_pieces(text, separators):
    """The text cut at the separators that lie outside parentheses."""
    pieces, depth, last, i = [], 0, 0, 0
    while i < len(text):
        ch = text[i]
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        elif depth == 0:
            for sep in separators:
                if text.startswith(sep, i) and i > last:
                    pieces.append(text[last:i])
                    last = i + len(sep)
                    i = last - 1
                    break
        i += 1
    pieces.append(text[last:])
    return [p.strip() for p in pieces if p.strip()]


def simpler_terms(text):
    """Shorter expressions to try in place of the text: its operands, the inside of its
    parentheses and the arguments of its calls, the shortest first."""
    candidates = set()
    for separators in (["?", ":"], ["||", "&&"], ["==", "!=", "<=", ">=", "<", ">"],
                       ["+", "-"], ["*", "/"], ["^"]):
        pieces = top_level_pieces(text, separators)
        if len(pieces) > 1:
            candidates.update(pieces)
    for match in re.finditer(r"\(", text):
        depth = 0
        for j in range(match.start(), len(text)):
            depth += {"(": 1, ")": -1}.get(text[j], 0)
            if depth == 0:
                inside = text[match.start() + 1:j]
                arguments = top_level_pieces(inside, [","])
                candidates.update(arguments)
                if match.start() == 0 and j == len(text) - 1:
                    candidates.update(simpler_terms(inside))
                # A call of one argument dropped, its argument left in parentheses.
                head = re.search(r"[A-Za-z_]\w*$", text[:match.start()])
                if head and len(arguments) == 1:
                    candidates.add(text[:head.start()] + "(" + inside + ")" + text[j + 1:])
                break
    return sorted((c for c in candidates if len(c) < len(text) and whole_term(c)), key=len)


def whole_term(text):
    """Whether the text can stand as an expression: balanced, and neither starting nor ending
    with a binary operator."""
    depth = 0
    for ch in text:
        depth += {"(": 1, ")": -1}.get(ch, 0)
        if depth < 0:
            return False
    return depth == 0 and bool(text) and text[0] not in "*/^,?:=<>&|)" and \
        text[-1] not in "*/^,?:=<>&|(+-!"


def reduce(args, tools):
    files = read_deck(args.deck)
    with tempfile.TemporaryDirectory(prefix="random-decks-reduce-") as scratch:
        reducer = Reducer(tools, files, scratch)
        print(f"reducing a deck that is {reducer.target}, {sum(len(t.splitlines()) for t in files.values())} lines")
        reduced = reducer.reduce()
        out = Path(args.out)
        out.mkdir(parents=True, exist_ok=True)
        verdict = tools.judge(reduced, Path(scratch) / "final")
        keep(reduced, out, verdict, Path(scratch) / "final")
    for name, text in reduced.items():
        print(f"===== {name}\n{text}", end="")
    print(f"{reducer.tries} runs; {verdict.label()}: {verdict.reason}; written to {out}")
    return 0


def judge(args, tools):
    with tempfile.TemporaryDirectory(prefix="random-decks-judge-") as scratch:
        verdict = tools.judge(read_deck(args.deck), Path(scratch) / "deck")
    print(f"{verdict.label()}: {verdict.reason}".rstrip(": "))
    return 0 if verdict.kind in ("same", "original fails", "unsteady") else 1


def default_postproc():
    here = Path(__file__).resolve().parent.parent
    return str(here / "build" / "tools" / "postproc" / "netlist-postproc")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--postproc", default=default_postproc(),
                        help="the post-processor program (default: this tree's build)")
    parser.add_argument("--ngspice", default="ngspice")
    parser.add_argument("--timeout", type=float, default=30.0, help="seconds each run may take")
    commands = parser.add_subparsers(dest="command", required=True)
    run_parser = commands.add_parser("run", help="runs decks of many seeds")
    run_parser.add_argument("--seeds", help="the seeds A..B")
    run_parser.add_argument("--seed", type=int, default=1, help="the first seed (with --count)")
    run_parser.add_argument("--count", type=int, default=100)
    run_parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    run_parser.add_argument("--out", default="random-decks-out",
                            help="where decks that differ or are refused are kept")
    run_parser.add_argument("--verbose", action="store_true", help="list every deck")
    reduce_parser = commands.add_parser("reduce", help="shrinks a kept deck")
    reduce_parser.add_argument("deck", help="a folder holding deck.sp and its files")
    reduce_parser.add_argument("--out", default="reduced")
    judge_parser = commands.add_parser("judge", help="sorts one deck")
    judge_parser.add_argument("deck", help="a deck file, or a folder holding deck.sp")
    write_parser = commands.add_parser("write", help="writes the deck of a seed")
    write_parser.add_argument("seed", type=int)
    write_parser.add_argument("folder")
    args = parser.parse_args()

    if args.command == "write":
        folder = Path(args.folder)
        folder.mkdir(parents=True, exist_ok=True)
        for name, text in generate(args.seed).items():
            (folder / name).write_text(text)
        return 0
    code = missing_tool(args.ngspice, args.postproc)
    if code is not None:
        return code
    tools = Tools(str(Path(args.postproc).resolve()), shutil.which(args.ngspice), args.timeout)
    try:
        return {"run": run, "reduce": reduce, "judge": judge}[args.command](args, tools)
    except ValueError as error:
        print(error)
        return 2


if __name__ == "__main__":
    sys.exit(main())
