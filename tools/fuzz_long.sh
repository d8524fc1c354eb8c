#!/usr/bin/env bash
# Long fuzzing runs: builds the sanitizer and fuzz configuration and runs every fuzz target
# for RUNS runs (default 1,000,000) over a copy of its seed corpus, optionally capped at
# SECONDS per target. Prints runs, coverage and findings per target; a finding is written to
# build-fuzz/findings/<target>/ and should become a file in tests/fuzz/regressions/<target>/.
# Usage: tools/fuzz_long.sh [RUNS] [SECONDS]
set -uo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1000000}"
seconds="${2:-0}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DWF_SANITIZE=ON -DWF_FUZZ=ON -DWF_BUILD_BENCH=OFF >/dev/null
targets="$(sed -n 's/^ *wf_fuzz_target(\([a-z_]*\).*/\1/p' tests/fuzz/CMakeLists.txt)"
for t in $targets; do cmake --build build-fuzz --target "fuzz_$t" >/dev/null || exit 1; done
export QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp"
for t in $targets; do
  work="build-fuzz/long/$t"; found="build-fuzz/findings/$t"
  rm -rf "$work"; mkdir -p "$work" "$found"
  log="build-fuzz/long/$t.log"
  build-fuzz/tests/fuzz/fuzz_$t -runs="$runs" -max_total_time="$seconds" -max_len=4096 -timeout=20 \
    -artifact_prefix="$found/" "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1
  rc=$?
  done_line="$(grep -E '^Done [0-9]+ runs' "$log" | tail -1)"
  cov="$(grep -oE 'cov: [0-9]+' "$log" | tail -1)"
  printf '%-12s rc=%d %s %s findings=%d\n' "$t" "$rc" "${done_line:-stopped}" "$cov" "$(ls "$found" | wc -l)"
done
