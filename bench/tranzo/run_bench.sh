#!/usr/bin/env bash
# Times tranzo on a generated flat netlist of about 50 MB beside one sed rewriting pass over the
# same file (median of five runs each), and prints the ratio and tranzo's peak memory.
# usage: run_bench.sh TRANZO MAKENETLIST [TRANSISTORS]
set -euo pipefail
tranzo=$1
generator=$2
transistors=${3:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$generator" "$work/big.sp" "$transistors"
echo "netlist: $(du -m "$work/big.sp" | cut -f1) MB, $transistors transistors"

# One run of a command: "wall-seconds cpu-seconds" (cpu = user + system); the /usr/bin/time
# report stays in $work/time.
timed() {
    /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/stderr"
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); w = 0;
            for (i = 1; i <= n; ++i) w = w * 60 + p[i] }
        /User time/ { c += $2 } /System time/ { c += $2 }
        END { print w, c }' "$work/time"
}

# The run of median processor time among the lines given; the processor time grows less than
# the wall time when other programs load the machine.
median() {
    printf '%s' "$1" | sort -g -k2 | sed -n 3p
}

cat "$work/big.sp" >/dev/null # warm the page cache for both
# Five turns, sed and tranzo one after the other in each, so that both meet the same load.
sed_runs=""
tranzo_runs=""
for _ in 1 2 3 4 5; do
    sed_runs+=$(timed sh -c 'sed "s/[=()]/ /g" "$1" > "$2"' sh "$work/big.sp" "$work/sed.out")$'\n'
    tranzo_runs+=$(timed "$tranzo" "$work/big.sp" "$work/out")$'\n'
done
sed_s=$(median "$sed_runs")
tranzo_s=$(median "$tranzo_runs")
peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")

awk -v t="$tranzo_s" -v s="$sed_s" 'BEGIN { split(t, a, " "); split(s, b, " ");
    printf "sed:    %.2f s wall, %.2f s cpu\n", b[1], b[2];
    printf "tranzo: %.2f s wall, %.2f s cpu\n", a[1], a[2];
    printf "ratio tranzo/sed: %.2f wall, %.2f cpu\n", (b[1] > 0 ? a[1] / b[1] : 0),
        (b[2] > 0 ? a[2] / b[2] : 0) }'
echo "tranzo peak memory: $((peak_kb / 1024)) MB (${peak_kb} kB)"
