#!/usr/bin/env bash
# Starts the program under Xvfb on the bundled sample with an analysis (a second parameter
# applies "Rápida" and presses "Examinar"), waits until the first error is shown, and saves a
# screenshot: devtools/screenshots/screenshot.sh [OUT.png] (default docs/screenshot.png).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(realpath -m "${1:-$here/docs/screenshot.png}")"
sample="$here/data/samples/amostra.srt"
# shellcheck source=screenshot_setup.sh
source "$here/devtools/screenshots/screenshot_setup.sh"

mkdir -p "$(dirname "$out")"
rm -f "$out"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
# No update check against the maker's service from a screenshot run.
export CORVELO_SERVICO=""
# The program runs in the screen's own session; the grab comes when its window has settled.
xvfb-run -a -s "-screen 0 720x640x24" bash -c '
  "$1" "$2" examinar &
  pid=$!
  sleep "${CORVELO_SCREENSHOT_WAIT:-4}"
  "$3" "$4"
  status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit $status
' _ "$dir/corvelo" "$sample" "$grab" "$out"
echo "$out"
