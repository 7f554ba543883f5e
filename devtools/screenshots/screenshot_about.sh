#!/usr/bin/env bash
# Starts the program under Xvfb, presses "Acerca" as a user would (xdotool), lets the credits
# scroll into the band and saves the About box:
# devtools/screenshots/screenshot_about.sh [OUT.png] (default docs/about.png). Then leaves the
# box with Esc and closes the program.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(realpath -m "${1:-$here/docs/about.png}")"
# shellcheck source=screenshot_setup.sh
source "$here/devtools/screenshots/screenshot_setup.sh"

mkdir -p "$(dirname "$out")"
rm -f "$out"
unset QT_QPA_PLATFORM
# No sound card under Xvfb: the tune plays to SDL's dummy output.
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 720x640x24" bash -c '
  set -e
  "$1" &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  main=$(timeout 30 xdotool search --sync --onlyvisible --name "^Corvelo" | head -n 1)
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # "Acerca" stands at the top of the right-hand column, under "Opções".
  xdotool mousemove $((X + WIDTH - 42)) $((Y + 48)) click 1
  about=$(timeout 10 xdotool search --sync --onlyvisible --name "^Acerca$" | head -n 1)
  sleep "${CORVELO_SCREENSHOT_WAIT:-9}"
  "$2" "$3" "$about"
  xdotool key --window "$about" Escape
  timeout 10 xdotool search --sync --onlyvisible --name "^Corvelo" >/dev/null
' _ "$dir/corvelo" "$grab" "$out"
echo "$out"
