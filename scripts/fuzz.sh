#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in their own build folder and runs each
# for a bounded time, starting from its committed seeds (fuzz/corpus/<target>/) and
# growing a work corpus in the build folder; then prints, per target, the executions and
# coverage of libFuzzer's final statistics. Fails when a target finds a crash, a hang, a
# leak, a sanitizer report or a broken property (its input is kept as an artifact).
#
# Usage: scripts/fuzz.sh [build-folder]          (default build-fuzz)
# Environment:
#   FUZZ_SECONDS   time per target in seconds (default 300)
#   FUZZ_RUNS      at most this many executions per target (default: as many as the time allows)
#   FUZZ_PARALLEL  targets run at the same time (default 1)
#   FUZZ_TARGETS   the targets to run, separated by blanks (default all, as fuzz/CMakeLists.txt
#                  lists them)
#   FUZZ_JOBS      compile jobs (default 2)
#   FUZZ_MAX_LEN   the longest input in bytes (default 1048576)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-300}
parallel=${FUZZ_PARALLEL:-1}
jobs=${FUZZ_JOBS:-2}
# Inputs up to 1 MB, so that the readers meet lines beyond their limits.
max_len=${FUZZ_MAX_LEN:-1048576}

scripts/ensure-deps.sh clang libclang-rt-dev

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNVALE_FUZZ=ON -DTARNVALE_TESTS=OFF -DTARNVALE_WERROR=ON
fi
cmake --build "$build" --target fuzzers -j "$jobs"
# The configuration writes the list of the fuzz targets into the build folder.
mapfile -t all_targets <"$build/fuzz/fuzz_targets.txt"
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"

logs="$build/fuzz-logs"
artifacts="$build/fuzz-artifacts"
mkdir -p "$logs" "$artifacts"

# Runs one target; its output goes to its log, its exit status to <log>.status.
run_target() {
  local target=$1
  local work="$build/fuzz-corpus/$target"
  local options=(-max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 -timeout=10
                 -rss_limit_mb=2048 -artifact_prefix="$artifacts/$target-")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  [ -n "${FUZZ_RUNS:-}" ] && options+=(-runs="$FUZZ_RUNS")
  mkdir -p "$work"
  local status=0
  "$build/fuzz/$target" "${options[@]}" "$work" "fuzz/corpus/$target" \
    >"$logs/$target.log" 2>&1 || status=$?
  echo "$status" >"$logs/$target.status"
}

echo "Fuzzing ${#targets[@]} targets for $seconds s each, $parallel at a time (logs in $logs)"
running=0
for target in "${targets[@]}"; do
  [ -x "$build/fuzz/$target" ] || { echo "no fuzz target $target" >&2; exit 2; }
  rm -f "$logs/$target.status"
  echo "  started $target"
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

# One line per target from libFuzzer's last status line and final statistics.
final_stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -n 1; }
printf '\n%-24s %-6s %12s %9s %6s %7s %13s\n' target result executions exec/s cov ft corpus
failed=()
for target in "${targets[@]}"; do
  log="$logs/$target.log"
  status=$(cat "$logs/$target.status" 2>/dev/null || echo 1)
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corpus=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")
  result=ok
  if [ "$status" != 0 ]; then
    result=FAILED
    failed+=("$target")
  fi
  printf '%-24s %-6s %12s %9s %6s %7s %13s\n' "$target" "$result" \
    "$(final_stat number_of_executed_units "$log")" "$(final_stat average_exec_per_sec "$log")" \
    "${cov:--}" "${ft:--}" "${corpus:--}"
done

if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo
    echo "== $target found a fault; the end of $logs/$target.log:"
    tail -n 40 "$logs/$target.log"
  done
  echo
  echo "Inputs that failed:" >&2
  ls -1 "$artifacts" >&2 || true
  exit 1
fi
