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

# Median of five runs of a command by processor time: "wall-seconds cpu-seconds" (cpu = user
# + system) of that run; the processor time grows less than the wall time when other programs
# load the machine. The /usr/bin/time report of the last run stays in $work/time.
seconds() {
    local runs=""
    for _ in 1 2 3 4 5; do
        /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/stderr"
        runs+=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); w = 0;
                for (i = 1; i <= n; ++i) w = w * 60 + p[i] }
            /User time/ { c += $2 } /System time/ { c += $2 }
            END { print w, c }' "$work/time")$'\n'
    done
    printf '%s' "$runs" | sort -g -k2 | sed -n 3p
}

cat "$work/big.sp" >/dev/null # warm the page cache for both
sed_s=$(seconds sh -c 'sed "s/[=()]/ /g" "$1" > "$2"' sh "$work/big.sp" "$work/sed.out")
tranzo_s=$(seconds "$tranzo" "$work/big.sp" "$work/out")
peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")

awk -v t="$tranzo_s" -v s="$sed_s" 'BEGIN { split(t, a, " "); split(s, b, " ");
    printf "sed:    %.2f s wall, %.2f s cpu\n", b[1], b[2];
    printf "tranzo: %.2f s wall, %.2f s cpu\n", a[1], a[2];
    printf "ratio tranzo/sed: %.2f wall, %.2f cpu\n", (b[1] > 0 ? a[1] / b[1] : 0),
        (b[2] > 0 ? a[2] / b[2] : 0) }'
echo "tranzo peak memory: $((peak_kb / 1024)) MB (${peak_kb} kB)"
