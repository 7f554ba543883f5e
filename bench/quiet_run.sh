#!/usr/bin/env bash
# A whole quiet run (start, open, rebuild, analyse, report, exit) on a subtitle of about
# 250 KB, against `hunspell -d pt_PT -l` reading the same text: median of 5 runs each.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${CORVELO_BUILD_DIR:-$("$here/scripts/build.sh" Release -DCORVELO_TESTS=OFF | tail -n 1)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$dir/corvelo" "$work/corvelo"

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

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Prints "real_ms cpu_ms" of one run of the command (cpu: user + sys).
measure() {
  local TIMEFORMAT='%R %U %S' t
  t=$( { time "$@" > /dev/null 2>&1; } 2>&1 ) || true
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%d %d\n", a[1] * 1000, (a[2] + a[3]) * 1000 }'
}
runs() { for i in 1 2 3 4 5; do measure "$@"; done; }

quiet_runs=$(runs env -u DISPLAY -u WAYLAND_DISPLAY "$work/corvelo" "$work/grande.srt" -q)
speller_runs=$(runs sh -c "hunspell -d pt_PT -l < '$work/grande.txt'")
q_real=$(echo "$quiet_runs" | cut -d' ' -f1 | median); q_cpu=$(echo "$quiet_runs" | cut -d' ' -f2 | median)
s_real=$(echo "$speller_runs" | cut -d' ' -f1 | median); s_cpu=$(echo "$speller_runs" | cut -d' ' -f2 | median)
cues=$(grep -ac -e '-->' "$work/grande.srt")
echo "subtitle: $(stat -c %s "$work/grande.srt") bytes, $cues cues"
echo "quiet run, median of 5: ${q_real} ms elapsed, ${q_cpu} ms CPU"
echo "hunspell -d pt_PT -l, median of 5: ${s_real} ms elapsed, ${s_cpu} ms CPU"
if [ "$q_real" -le "$s_real" ]; then echo "goal met: the quiet run is no slower than the speller"; else echo "goal missed: the quiet run is slower than the speller"; fi
