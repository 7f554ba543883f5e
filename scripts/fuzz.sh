#!/usr/bin/env bash
# Builds every fuzz target (tests/fuzz) with clang into build/fuzz and runs each for a while on
# its seeds: scripts/fuzz.sh [SECONDS [NAME...]] (20 seconds a target by default; with NAMEs,
# only the targets whose name holds one of them). The targets run side by side, as many as
# there are cores. Inputs the runs find go to a temporary folder, not to the seeds; an input
# that crashes a target is kept in build/fuzz/crashes/ and the script ends with status 1.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
shift || true
"$here/scripts/setup.sh"
dir="${FUZZ_BUILD_DIR:-$here/build/fuzz}"
jobs="${CORVELO_JOBS:-$(nproc)}"

targets=()
for src in "$here"/tests/fuzz/fuzz_*.cpp; do
  name="$(basename "$src" .cpp)"
  if [ $# -gt 0 ]; then
    keep=0
    for want in "$@"; do case "$name" in *"$want"*) keep=1 ;; esac; done
    [ "$keep" = 1 ] || continue
  fi
  targets+=("$name")
done
[ ${#targets[@]} -gt 0 ] || { echo "Nenhum alvo corresponde a: $*" >&2; exit 2; }

cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCORVELO_FUZZ=ON -DCORVELO_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$jobs" --target "${targets[@]}" >&2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/crashes"
run_one() {
  local name="$1" short="${1#fuzz_}"
  local corpus="$work/$short" extra=()
  mkdir -p "$corpus"
  [ -f "$here/tests/fuzz/$short.dict" ] && extra+=("-dict=$here/tests/fuzz/$short.dict")
  if "$dir/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$dir/crashes/$short-" "${extra[@]}" \
       "$corpus" "$here/tests/fuzz/corpus/$short" >"$work/$short.log" 2>&1; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$short.log" | grep -o '[0-9]*$') entradas, sem falhas"
  else
    echo "$name: FALHOU" >&2
    tail -n 40 "$work/$short.log" >&2
    return 1
  fi
}
export -f run_one
export here dir work seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
