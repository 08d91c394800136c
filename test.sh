#!/usr/bin/env bash
# Builds the suite (installing what is missing), checks that the sources are laid out as
# .clang-format says and that every benchmark program compiles, and runs every test. It ends
# with the tests that were skipped and why, and fails when a tool or locale was missing:
# setup.sh installs every one the tests use, so such a skip means a broken set-up.
# --allow-skips lets a run on a machine without them pass. A test skipped for a limit of the
# machine (tests/support/MachineLimit.h) is listed without failing.
set -euo pipefail
cd "$(dirname "$0")"

allow_skips=0
for arg in "$@"; do
  case $arg in
  --allow-skips) allow_skips=1 ;;
  *)
    echo "usage: ./test.sh [--allow-skips]" >&2
    exit 2
    ;;
  esac
done

./setup.sh
status=0

# Every C++ file git tracks, laid out as .clang-format says; the files that are not are named.
# git refuses a checkout that another user owns (root in someone's clone) unless told to trust
# it: this one is trusted for this run alone, with no change to anyone's git settings.
git=(git -c safe.directory="$(pwd -P)")
if ! command -v clang-format >/dev/null; then
  echo "test: clang-format is not installed (./setup.sh installs it): the layout is not checked" >&2
  ((allow_skips)) || status=1
elif "${git[@]}" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  unformatted=$("${git[@]}" ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*-Wclang-format-violations.*/\1/p' | sort -u) ||
    true # clang-format fails on each such file; the names are the verdict
  if [ -n "$unformatted" ]; then
    echo "test: not laid out as .clang-format says (clang-format -i FILE lays one out):" >&2
    sed 's/^/  /' <<<"$unformatted" >&2
    status=1
  fi
else
  echo "test: not a git checkout: the layout is not checked" >&2
fi

# The benchmark programs are left out of the default build: they are built here (not run), so
# that a change which breaks one is seen.
if ! built=$(cmake --build build -j"$(nproc)" --target benchmarks 2>&1); then
  echo "$built" >&2
  echo "test: a benchmark program does not compile" >&2
  status=1
fi

report=$(mktemp -d)
trap 'rm -rf "$report"' EXIT
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300 \
  --test-output-size-passed 65536 --output-junit "$report/results.xml" || status=1

# "name: reason" of every test that did not run, the reason being the line after one ending in
# ": Skipped" (GoogleTest's form, which the script tests print too) or else what ctest noted.
skipped_tests() {
  awk '
    function text(s) {
      gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
      gsub(/&apos;/, "\047", s); gsub(/&amp;/, "\\&", s)
      return s
    }
    function attribute(line, key,    rest) {
      rest = substr(line, index(line, key "=\"") + length(key) + 2)
      return text(substr(rest, 1, index(rest, "\"") - 1))
    }
    /<testcase / { name = attribute($0, "name"); skipped = 0; reason = ""; next_is_reason = 0 }
    /<skipped/ { skipped = 1; noted = attribute($0, "message") }
    next_is_reason { if ($0 !~ /^\[  SKIPPED/) reason = text($0); next_is_reason = 0 }
    /: Skipped$/ { next_is_reason = 1 }
    /<\/testcase>/ && skipped { print name ": " (reason != "" ? reason : noted) }
  ' "$report/results.xml"
}

[ -f "$report/results.xml" ] || exit "$status"
skips=$(skipped_tests)
if [ -z "$skips" ]; then
  echo "0 tests skipped"
  exit "$status"
fi
# A test the machine does not allow is listed but fails nothing: setup.sh cannot lift those
# limits. Any other skip is for a tool or locale that setup.sh installs.
limited=$(grep ": not allowed on this machine: " <<<"$skips" || true)
missing=$(grep -v ": not allowed on this machine: " <<<"$skips" || true)
if [ -n "$limited" ]; then
  echo "$(grep -c . <<<"$limited") tests skipped for limits of this machine (see README.md):"
  sed 's/^/  /' <<<"$limited"
fi
if [ -n "$missing" ]; then
  echo "$(grep -c . <<<"$missing") tests skipped for a missing tool or locale:"
  sed 's/^/  /' <<<"$missing"
  if ((!allow_skips)); then
    echo "A skipped test proves nothing: run ./setup.sh to install what they need, or" \
      "./test.sh --allow-skips to let them pass." >&2
    exit 1
  fi
fi
exit "$status"
