#!/usr/bin/env bash
# False alarms of the whole analysis on European prose: the Portuguese Debian Edu manual and
# Debian reference, extracted at run time into a temporary folder that is removed at the end
# (no extracted text is ever kept). Prints the rows per 1000 words by category. Extra
# arguments go to bench/false_alarms.py ("--sample 100" lists 100 rows for judging).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

packages=(debian-edu-doc-pt-pt debian-reference-pt)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "A instalar: ${missing[*]}" >&2
  if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

dir="${CORVELO_BUILD_DIR:-}"
[ -n "$dir" ] || dir="$("$here/scripts/build.sh" Release -DCORVELO_BENCH=ON | tail -n 1)"
program="$dir/bench/bench_false_alarms"
[ -x "$program" ] || { echo "program not built: $program" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/bench/false_alarms.py" "$program" "$work" "$@"
