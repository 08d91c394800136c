"""What the deck comparison tools share: running ngspice and the post-processor on a deck, and
reading what ngspice printed, with what changes from run to run set aside."""

import math
import os
import re
import shutil
import signal
import subprocess

SEED = 1
# ngspice reads the seed of its random functions and the number of threads that load its
# transistor models from its init file. One thread: with several, the order in which their
# currents are summed changes from run to run, and with it the time steps.
INIT_FILE = ".spiceinit"
INIT_SETTINGS = f"set rndseed={SEED}\nset num_threads=1\n"
INPUT_PREFIX = ".deck-diff-input-"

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


def missing_tool(ngspice, postproc):
    """The exit code for a run that cannot judge: 77 without ngspice, 2 without the
    post-processor; None when both are there."""
    if shutil.which(ngspice) is None:
        print(f"{ngspice} not found: nothing judged")
        return 77
    if not os.access(postproc, os.X_OK):
        print(f"{postproc}: no such program")
        return 2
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


def postprocess(postproc, folder, deck_name, processed_name, timeout):
    """Runs the post-processor on the deck in folder, its first line made a comment (in a netlist
    run the netlister's own header comes first), and gives the processed copy the deck's own first
    line in place of the post-processor's title, so that both runs print the same title. Returns
    (exit code or None on timeout, what it said); the copy is written only when the code is not
    None and not negative."""
    text = (folder / deck_name).read_bytes()
    title = text.split(b"\n", 1)[0]
    input_name = INPUT_PREFIX + deck_name
    (folder / input_name).write_bytes(b"* " + text)
    code, report, messages = run_bounded([postproc, input_name, processed_name], folder, timeout)
    (folder / input_name).unlink()
    (folder / (processed_name + ".err")).unlink(missing_ok=True)
    output = folder / processed_name
    if code is not None and code >= 0 and output.exists():
        lines = output.read_bytes().split(b"\n", 1)
        if lines[0].startswith(b"*"):
            output.write_bytes(title + b"\n" + (lines[1] if len(lines) > 1 else b""))
    return code, messages + report


def verdict_of(code):
    """What the post-processor's exit code (None on a timeout) says of its run."""
    return ("times out" if code is None else f"crashes (signal {-code})" if code < 0 else
            "reports errors" if code else "succeeds")
