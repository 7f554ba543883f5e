#!/usr/bin/env bash
# How fast a quiet run starts and runs, side by side in one benchmark run; the commands of a
# pair run in turn (A B A B ...) and each ratio is the median of the pairs' ratios, so that a
# machine whose speed drifts still compares like with like:
#   start-up: a quiet run on the bundled sample (11 cues) against a program that links QtCore
#             only and does nothing; goal: at most 2x;
#   250 KB:   the whole quiet run (start, open, rebuild, analyse, report, exit) on a subtitle of
#             about 250 KB against `hunspell -d pt_PT -l` reading the same text; goal: at most 0.4x.
# CORVELO_BENCH_RUNS sets the pairs of each comparison (default 15).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${CORVELO_BUILD_DIR:-$("$here/scripts/build.sh" Release -DCORVELO_TESTS=OFF | tail -n 1)}"
runs="${CORVELO_BENCH_RUNS:-15}"
idle="$dir/bench/qtcore_idle"
[ -x "$idle" ] || { echo "not built: $idle" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A copy of the program alone, so that its program folder is private (quiet mode needs no
# window library).
cp "$dir/corvelo" "$work/corvelo"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# The subtitle: the bundled samples' cues repeated and renumbered up to 250 KB.
awk -v target=256000 '
  BEGIN { RS = "\r\n\r\n"; n = 0; size = 0 }
  FNR == 1 { sub(/^\xEF\xBB\xBF/, "") }
  { cue = $0; sub(/^[0-9]+\r\n/, "", cue); if (cue ~ /-->/) cues[++count] = cue }
  END {
    while (size < target) {
      for (i = 1; i <= count && size < target; i++) {
        block = (++n) "\r\n" cues[i] "\r\n\r\n"; printf "%s", block; size += length(block)
      }
    }
  }' "$here"/data/samples/*.srt > "$work/grande.srt"
# The same text alone, one subtitle line a line, for hunspell.
grep -av -e '-->' -e '^[0-9]*\r\?$' "$work/grande.srt" | tr -d '\r' > "$work/grande.txt"
cp "$here/data/samples/amostra.srt" "$work/amostra.srt"

# "wall_ms cpu_ms" of one run of the command (cpu: user + sys); INPUT names its standard input.
measure() {
  local TIMEFORMAT='%R %U %S' t
  t=$( { time "$@" < "${INPUT:-/dev/null}" > /dev/null 2>&1; } 2>&1 ) || true
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%.1f %.1f\n", a[1] * 1000, (a[2] + a[3]) * 1000 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# compare NAME GOAL "A command" "A's input" "B command" "B's input": one warm-up of each, then
# $runs pairs; prints the medians and the median of the pair ratios, wall and cpu.
compare() {
  local name="$1" goal="$2" a="$3" a_in="$4" b="$5" b_in="$6" i lines=""
  INPUT="$a_in" measure $a > /dev/null; INPUT="$b_in" measure $b > /dev/null
  for ((i = 0; i < runs; i++)); do
    lines+="$(INPUT="$a_in" measure $a) $(INPUT="$b_in" measure $b)"$'\n'
  done
  local aw ac bw bc rw rc
  aw=$(printf '%s' "$lines" | awk '{ print $1 }' | median); ac=$(printf '%s' "$lines" | awk '{ print $2 }' | median)
  bw=$(printf '%s' "$lines" | awk '{ print $3 }' | median); bc=$(printf '%s' "$lines" | awk '{ print $4 }' | median)
  rw=$(printf '%s' "$lines" | awk '{ print ($3 > 0 ? $1 / $3 : 0) }' | median)
  rc=$(printf '%s' "$lines" | awk '{ print ($4 > 0 ? $2 / $4 : 0) }' | median)
  printf '%s: %s ms wall, %s ms cpu against %s ms wall, %s ms cpu; ratio %.2f wall, %.2f cpu (goal: at most %s)\n' \
    "$name" "$aw" "$ac" "$bw" "$bc" "$rw" "$rc" "$goal"
  if awk -v r="$rw" -v g="$goal" 'BEGIN { exit !(r <= g) }'; then echo "$name: goal met"; else echo "$name: goal missed"; fi
}

echo "subtitle: $(stat -c %s "$work/grande.srt") bytes, $(grep -ac -e '-->' "$work/grande.srt") cues; $runs pairs each, medians"
compare "quiet start-up (sample) vs QtCore-only program" 2 \
  "$work/corvelo $work/amostra.srt -q" "" "$idle" ""
compare "quiet run (250 KB) vs hunspell -d pt_PT -l" 0.4 \
  "$work/corvelo $work/grande.srt -q" "" "hunspell -d pt_PT -l" "$work/grande.txt"
