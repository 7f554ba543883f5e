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

subtitles=()
if [ -n "${CORVELO_BENCH_TEXTS:-}" ] && [ -f "$CORVELO_BENCH_TEXTS/real_250k.srt" ]; then
  cp "$CORVELO_BENCH_TEXTS/real_250k.srt" "$work/real_250k.srt"
  subtitles+=("real_250k.srt:real text 250 KB")
else
  echo "no real-text subtitle (bench/run.sh makes it): the samples only"
fi
subtitles+=("samples_250k.srt:samples repeated to 250 KB")

quiet() { env -u DISPLAY -u WAYLAND_DISPLAY "$work/corvelo" "$subtitle" -q; }
speller() { hunspell -d pt_PT -l < "$subtitle.txt"; }

# The rows of paired runs ("a b" lines on standard input): LABEL_A LABEL_B LABEL_RATIO GOAL.
pair_rows() {
  local pairs q s r
  pairs="$(cat)"
  q=$(pair_a <<< "$pairs" | stats)
  s=$(pair_b <<< "$pairs" | stats)
  r=$(pair_ratios <<< "$pairs" | ratio_stats)
  bench_result "quiet run" "$1" "$(median_text "$q")" "$(spread_text "$q")" "" "-"
  bench_result "quiet run" "$2" "$(median_text "$s")" "$(spread_text "$s")" "" "-"
  bench_result "quiet run" "$3" "$(ratio_text "$r")" "$(ratio_spread "$r")" "<= $4 x" "$(goal_met "$(median_of "$r")" '<=' "$4")"
}

for entry in "${subtitles[@]}"; do
  file="${entry%%:*}" label="${entry#*:}"
  subtitle="$work/$file"
  # The same text alone, one subtitle line a line, for the speller.
  grep -av -e '-->' -e '^[0-9]*\r\?$' "$subtitle" | tr -d '\r' > "$subtitle.txt"
  echo "$label: $(stat -c %s "$subtitle") bytes, $(grep -ac -e '-->' "$subtitle") cues"
  paired_us 11 21 quiet speller | pair_rows "quiet run, $label" "hunspell -d pt_PT -l, $label" \
    "quiet run / hunspell, $label, paired" 0.4
done

# Start-up: the ten-cue sample against a program that only starts QtCore.
subtitle="$here/data/samples/amostra.srt"
paired_us 21 31 quiet "$idle" | pair_rows "quiet run, ten-cue sample" "QtCore program that does nothing" \
  "quiet run on the sample / QtCore start-up, paired" 2
