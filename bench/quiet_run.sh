#!/usr/bin/env bash
# Whole quiet runs (start, open, rebuild, analyse, report, exit), each a process of its own:
# on a subtitle of about 250 KB made of the bundled samples' cues, and on 250 KB of real text
# (bench/run.sh makes it), against `hunspell -d pt_PT -l` reading the same text; and on the
# bundled ten-cue sample against a QtCore program that starts and does nothing. Medians of at
# least 11 runs each.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/bench/lib/results.sh"
dir="${CORVELO_BUILD_DIR:-$("$here/scripts/build.sh" Release -DCORVELO_TESTS=OFF -DCORVELO_BENCH=ON | tail -n 1)}"
idle="$dir/bench/qtcore_idle"
[ -x "$idle" ] || { echo "not built: $idle" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A copy of the program alone, so that its program folder is private (quiet mode needs no
# window library).
cp "$dir/corvelo" "$work/corvelo"
echo "machine load at the start: $(machine_load)"

# The bundled samples' cues repeated and renumbered up to 250 KB.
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
  }' "$here"/data/samples/*.srt > "$work/samples_250k.srt"

subtitles=("samples_250k.srt:samples repeated to 250 KB")
if [ -n "${CORVELO_BENCH_TEXTS:-}" ] && [ -f "$CORVELO_BENCH_TEXTS/real_250k.srt" ]; then
  cp "$CORVELO_BENCH_TEXTS/real_250k.srt" "$work/real_250k.srt"
  subtitles+=("real_250k.srt:real text 250 KB")
else
  echo "no real-text subtitle (bench/run.sh makes it): the samples only"
fi

quiet() { env -u DISPLAY -u WAYLAND_DISPLAY "$work/corvelo" "$1" -q; }
speller() { hunspell -d pt_PT -l < "$1"; }

for entry in "${subtitles[@]}"; do
  file="${entry%%:*}" label="${entry#*:}"
  # The same text alone, one subtitle line a line, for the speller.
  grep -av -e '-->' -e '^[0-9]*\r\?$' "$work/$file" | tr -d '\r' > "$work/$file.txt"
  echo "$label: $(stat -c %s "$work/$file") bytes, $(grep -ac -e '-->' "$work/$file") cues"
  q=$(repeat_ms 11 31 quiet "$work/$file" | stats)
  s=$(repeat_ms 11 31 speller "$work/$file.txt" | stats)
  bench_result "quiet run" "quiet run, $label" "$(median_text "$q")" "$(spread_text "$q")" "" "-"
  bench_result "quiet run" "hunspell -d pt_PT -l, $label" "$(median_text "$s")" "$(spread_text "$s")" "" "-"
  ratio=$(awk -v a="$(median_of "$q")" -v b="$(median_of "$s")" 'BEGIN { printf "%.2f", a / b }')
  bench_result "quiet run" "quiet run / hunspell, $label" "$ratio x" "" "<= 0.4 x" "$(goal_met "$ratio" '<=' 0.4)"
done

# Start-up: the ten-cue sample against a program that only starts QtCore.
q=$(repeat_ms 21 41 quiet "$here/data/samples/amostra.srt" | stats)
i=$(repeat_ms 21 41 "$idle" | stats)
bench_result "quiet run" "quiet run, ten-cue sample" "$(median_text "$q")" "$(spread_text "$q")" "" "-"
bench_result "quiet run" "QtCore program that does nothing" "$(median_text "$i")" "$(spread_text "$i")" "" "-"
ratio=$(awk -v a="$(median_of "$q")" -v b="$(median_of "$i")" 'BEGIN { printf "%.2f", a / b }')
bench_result "quiet run" "quiet run on the sample / QtCore start-up" "$ratio x" "" "<= 2 x" "$(goal_met "$ratio" '<=' 2)"
