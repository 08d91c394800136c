#!/usr/bin/env bash
# Builds the suite (installing what is missing) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
