#!/usr/bin/env bash
# Builds (Release) and runs every benchmark: each bench_* program, then each bench/*.sh script.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
dir="$("$here/scripts/build.sh" Release -DCORVELO_BENCH=ON | tail -n 1)"
export CORVELO_BUILD_DIR="$dir"
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
for s in "$here"/bench/*.sh; do
  [ "$(basename "$s")" = run.sh ] && continue
  [ -f "$s" ] || continue
  echo "== $(basename "$s")"
  bash "$s"
done
