#!/usr/bin/env bash
# Fuzzes every target (or the targets named) for SECONDS each, default 60,
# starting from its committed corpus and with its dictionary. Inputs that
# reach new code go to BUILD/fuzz-corpus/NAME (never into the source tree),
# crashes and hangs to BUILD/fuzz-findings/NAME. BUILD is build-fuzz, or
# $QUARLO_FUZZ_BUILD; $QUARLO_FUZZ_SEED fixes libFuzzer's seed (CI's run then
# tries the same inputs on every clean checkout). Build it first:
#   cmake --preset fuzz && cmake --build --preset fuzz
# Usage: tests/fuzz/run.sh [SECONDS] [NAME ...]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${QUARLO_FUZZ_BUILD:-$here/../../build-fuzz}"
seconds="${1:-60}"
seed="${QUARLO_FUZZ_SEED:-0}"  # 0: a new seed each run
shift $(( $# > 0 ? 1 : 0 ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in "$here"/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi

failed=()
for name in "${targets[@]}"; do
  program="$build/tests/fuzz/fuzz_$name"
  if [ ! -x "$program" ]; then
    echo "run.sh: $program is missing; build the fuzz preset first" >&2
    exit 2
  fi
  mkdir -p "$build/fuzz-corpus/$name" "$build/fuzz-findings/$name"
  echo "== fuzz_$name for ${seconds} s"
  # -timeout: an input taking longer than 10 s is a hang worth a finding;
  # -len_control=0: long inputs (many window actions) from the start, which
  # a short run would otherwise hardly reach.
  if ! "$program" -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 -len_control=0 \
      -print_final_stats=1 -dict="$here/dict/$name.dict" \
      -artifact_prefix="$build/fuzz-findings/$name/" \
      "$build/fuzz-corpus/$name" "$here/corpus/$name"; then
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "run.sh: findings in: ${failed[*]} (see $build/fuzz-findings)" >&2
  exit 1
fi
echo "run.sh: no findings"
