#!/usr/bin/env bash
# Builds the suite and runs its main job on an example.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
echo "No program is runnable yet."
