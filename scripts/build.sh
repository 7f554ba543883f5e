#!/usr/bin/env bash
# Configures and builds into build/<type>: scripts/build.sh [Release|Debug|RelWithDebInfo] [extra cmake args]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
type="${1:-Release}"; shift || true
dir="${BUILD_DIR:-$here/build/$(echo "$type" | tr "[:upper:]" "[:lower:]")}"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
cmake --build "$dir" -j"${CORVELO_JOBS:-$(nproc)}" >&2
echo "$dir"
