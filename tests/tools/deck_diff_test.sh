#!/usr/bin/env bash
# The deck comparison tool over three small decks and a stand-in post-processor: only the deck
# whose value changed differs (the other two print times, dates and, on the error, line numbers
# the processed copy shifts), and the decks' folder is left as it was.
# usage: deck_diff_test.sh <tool> <data folder>
set -uo pipefail
tool=$1
data=$2
# A skip prints its reason after a line ending in ": Skipped", as GoogleTest does, so that
# ./test.sh lists the reason; 77 tells ctest the test did not run.
skip() {
  echo "$0: Skipped"
  echo "$1"
  exit 77
}
[ -n "$(command -v ngspice)" ] || skip "ngspice not installed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data"/*.cir "$work"/
before=$(ls -A "$work")

output=$(python3 "$tool" --postproc "$data/stand-in-postproc.sh" --jobs 2 --timeout 60 "$work")
code=$?
echo "$output"
fail() { echo "FAILED: $*"; exit 1; }
[ "$code" -eq 1 ] || fail "exit code $code, expected 1 (a deck differs)"
grep -q "differs.cir: printed .b  *6.666667e-01., processed .b  *7.500000e-01.$" <<<"$output" ||
  fail "differs.cir not listed with its first difference"
grep -q "^1 of 3 decks differ; the post-processor reported errors on 0;" <<<"$output" ||
  fail "total"
[ "$(ls -A "$work")" = "$before" ] || fail "files left in the decks folder: $(ls -A "$work")"
echo "PASSED"
