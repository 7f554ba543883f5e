#!/usr/bin/env bash
# Sets up, builds and runs every test with ctest on the offscreen platform.
# CORVELO_SANITIZE=1 builds with address and undefined-behaviour sanitizers (no benchmarks).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
extra=()
type=RelWithDebInfo
if [ "${CORVELO_SANITIZE:-0}" = 1 ]; then extra+=(-DCORVELO_SANITIZE=ON -DCORVELO_BENCH=OFF); type=Debug; export BUILD_DIR="$here/build/asan"; fi
dir="$("$here/scripts/build.sh" "$type" "${extra[@]}" | tail -n 1)"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
cd "$dir"
ctest --output-on-failure -j"${CORVELO_JOBS:-$(nproc)}" "$@"
