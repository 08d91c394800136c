#!/usr/bin/env bash
# The random deck differential on a fixed set of seeds: fails when a deck that ngspice runs
# prints other values after the post-processor said done, or is refused by the post-processor.
# Decks that ngspice does not run as generated, or that print otherwise from run to run, count
# against nothing. The decks that fail are kept in the output folder for the reducer.
# usage: random_decks_test.sh <tool> <post-processor> <output folder> <seeds A..B> <jobs>
set -uo pipefail
tool=$1
postproc=$2
out=$3
seeds=$4
jobs=$5
# A skip prints its reason after a line ending in ": Skipped", as GoogleTest does, so that
# ./test.sh lists the reason; 77 tells ctest the test did not run.
skip() {
  echo "$0: Skipped"
  echo "$1"
  exit 77
}
command -v ngspice >/dev/null || skip "ngspice not installed"

rm -rf "$out"
python3 "$tool" --postproc "$postproc" run --seeds "$seeds" --jobs "$jobs" --out "$out"
code=$?
case $code in
0) echo "PASSED" ;;
1)
  echo "FAILED: decks above differ or are refused; reduce one with"
  echo "  $tool --postproc $postproc reduce $out/<class>/<seed>"
  ;;
*) echo "FAILED: the differential stopped with exit code $code" ;;
esac
exit "$code"
