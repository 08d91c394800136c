#!/usr/bin/env bash
# Builds the suite, showing what is installed and how far the build is, then translates the
# example inverter deck with tranzo and shows the outputs.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
out=$(mktemp -d)/inverter
build/tranzo/tranzo examples/tranzo/inverter.sp "$out"
for f in "$out.sim" "$out.cmd" "$out.pre_sim.raw"; do
  echo "==> $f"
  head -n 12 "$f"
done
