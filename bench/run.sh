#!/usr/bin/env bash
# Builds the program in Release and runs every benchmark: each bench_* program of the build,
# then each script bench/*.sh. Real text for them (the European-Portuguese interface texts of
# the installed LibreOffice and Firefox language packs, extracted at run time into a temporary
# folder and never kept) is made into subtitles of 250 and 500 KB first. Every benchmark prints
# result lines ("@result", see bench/lib/results.sh); the run ends with one table of them: benchmark,
# figure, median, spread, goal, met or not, machine load. The table is also written to
# bench-results.txt in the build folder.
#
# Exit status: 0 when every benchmark ran (goals missed or not), 1 when one failed to run or none ran.
# usage: bench/run.sh [NAME...]   (only the benchmarks whose name holds one of the NAMEs)
# CORVELO_BENCH_PREBUILT=DIR runs the benchmarks of a Release build kept in DIR (with -DCORVELO_BENCH=ON)
# instead of building: to compare two builds taken in turn.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/bench/lib/ensure_packages.sh"
. "$here/bench/lib/results.sh"
"$here/scripts/setup.sh" || exit 1
ensure_packages "${real_text_packages[@]}" || exit 1
if [ -n "${CORVELO_BENCH_PREBUILT:-}" ]; then
  dir="$CORVELO_BENCH_PREBUILT"
else
  dir="$("$here/scripts/build.sh" Release -DCORVELO_BENCH=ON -DCORVELO_TESTS=OFF | tail -n 1)" || exit 1
fi
export CORVELO_BUILD_DIR="$dir"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" SDL_AUDIODRIVER=dummy

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/texts"
if python3 "$here/bench/real_text.py" "$work/texts"; then
  export CORVELO_BENCH_TEXTS="$work/texts"
else
  echo "bench/run.sh: no real text; the benchmarks run on generated subtitles only" >&2
fi

# With no NAMEs every benchmark is wanted.
filters=("$@")
wanted() {
  [ ${#filters[@]} -eq 0 ] && return 0
  local w
  for w in "${filters[@]}"; do [[ "$1" == *"$w"* ]] && return 0; done
  return 1
}

# A program that a script runs (bench_false_alarms for false_alarms.sh) is that script's tool.
benchmarks=()
for b in "$dir"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  grep -qs "bench/$(basename "$b")\b" "$here"/bench/*.sh && continue
  benchmarks+=("$b")
done
for s in "$here"/bench/*.sh; do
  [ "$(basename "$s")" = run.sh ] && continue
  benchmarks+=("$s")
done

failed=()
ran=0
for b in "${benchmarks[@]}"; do
  name="$(basename "$b")"
  wanted "$name" || continue
  ran=$((ran + 1))
  echo "== $name (machine load $(machine_load))"
  log="$work/$name.log"
  if [[ "$b" == *.sh ]]; then
    bash "$b" > "$log" 2>&1 &
  else
    "$b" > "$log" 2>&1 &
  fi
  pid=$!
  tail -n +1 -f --pid="$pid" "$log" | grep --line-buffered -v '^@result' &
  tailer=$!
  wait "$pid"
  status=$?
  wait "$tailer" 2> /dev/null
  grep '^@result' "$log" >> "$work/results"
  if [ "$status" -ne 0 ]; then
    failed+=("$name (status $status)")
    echo "== $name FAILED (status $status)"
  fi
done

# The table: columns as wide as their widest cell.
{
  printf 'benchmark\tfigure\tmedian\tspread\tgoal\tmet\tload\n'
  [ -f "$work/results" ] && cut -f2- "$work/results"
} | awk -F'\t' '
  { for (i = 1; i <= NF; i++) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } rows = NR; cols = (NF > cols ? NF : cols) }
  END {
    for (r = 1; r <= rows; r++) {
      line = ""
      for (i = 1; i <= cols; i++) line = line sprintf("%-" (w[i] + 2) "s", cell[r, i])
      sub(/ +$/, "", line); print line
      if (r == 1) { rule = ""; for (i = 1; i <= cols; i++) { for (k = 0; k < w[i]; k++) rule = rule "-"; rule = rule "  " } sub(/ +$/, "", rule); print rule }
    }
  }' > "$work/table"
echo
cat "$work/table"
cp "$work/table" "$dir/bench-results.txt"
echo
echo "WIDE: the middle half of the runs spread over more than a fifth of the median."
if [ "$ran" -eq 0 ]; then
  echo "bench/run.sh: no benchmark matched: ${filters[*]:-(none built)}" >&2
  exit 1
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "bench/run.sh: did not run: ${failed[*]}" >&2
  exit 1
fi
