#!/usr/bin/env bash
# Builds the suite (installing what is missing) and runs every test. It ends with the tests
# that were skipped and why, and fails when a tool or locale was missing: setup.sh installs
# every one the tests use, so such a skip means a broken set-up. --allow-skips lets a run on a
# machine without them pass. A test the machine does not allow is listed without failing.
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

report=$(mktemp -d)
trap 'rm -rf "$report"' EXIT
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300 \
  --test-output-size-passed 65536 --output-junit "$report/results.xml" || status=$?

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
echo "$(grep -c . <<<"$skips") tests skipped:"
sed 's/^/  /' <<<"$skips"
# A test the machine does not allow (root, user namespaces, /dev/fuse) is listed but fails
# nothing: setup.sh cannot give those.
missing=$(grep -v ": not allowed on this machine: " <<<"$skips" || true)
if [ -n "$missing" ] && ((!allow_skips)); then
  echo "A skipped test proves nothing: run ./setup.sh to install what they need, or" \
    "./test.sh --allow-skips to let them pass." >&2
  exit 1
fi
exit "$status"
