#!/usr/bin/env bash
# Builds the libraries and their tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs the tests that need no window. Any memory error or undefined
# behaviour stops the test that met it, so it shows as a failure.
# Usage: tools/sanitize-tests.sh [gtest filter]
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build-sanitize
TARGETS=(platform_tests model_tests model_cells_tests model_edit_tests netlist_postproc_tests
  netlist_naming_tests netlist_run_tests netlist_import_tests tranzo_tests plovik_core_tests
  graph_core_tests)
FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]}"

# Leak reports are left out: Qt keeps some allocations until exit on purpose.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
failed=()
for target in "${TARGETS[@]}"; do
  exe=$(find "$BUILD/tests" -type f -name "$target" -perm -u+x | head -n 1)
  # Tests run in their own build folder, as under ctest.
  if ! (cd "$(dirname "$exe")" && "./$target" --gtest_brief=1 \
      --gtest_filter="${1:-*}:-PlovikWmf.WholeGraphAcceptedByWmf2svg"); then
    failed+=("$target")
  fi
done
if ((${#failed[@]})); then
  echo "sanitizer run failed in: ${failed[*]}"
  exit 1
fi
echo "sanitizer run: all ${#TARGETS[@]} test programs passed"
