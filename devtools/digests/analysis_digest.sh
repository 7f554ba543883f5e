#!/usr/bin/env bash
# Builds the analysis digest tool against the core library of a build, to compare the rows of
# two builds (before and after a change) on the same subtitles:
#   devtools/digests/analysis_digest.sh BUILD_DIR OUT      (BUILD_DIR: a Release or RelWithDebInfo build)
#   OUT tests/fixtures/*/*.srt > digests.txt
# The sources are those of this tree; the library is the build's (its headers must match).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)" out="$2"
type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" | tr '[:upper:]' '[:lower:]')"
resources="$build/CMakeFiles/corvelo_core_resources_1.dir"
c++ -O2 -std=gnu++20 -fPIC -DQT_CORE_LIB -DQT_NO_DEBUG -I"$here" \
  -isystem /usr/include/x86_64-linux-gnu/qt6/QtCore -isystem /usr/include/x86_64-linux-gnu/qt6 \
  -o "$out" "$here/devtools/digests/analysis_digest.cpp" \
  "$resources/corvelo_core_resources_1_autogen/mocs_compilation.cpp.o" \
  "$resources/build/$type/.rcc/qrc_corvelo_data.cpp.o" \
  -Wl,--push-state,--whole-archive "$build/libcorvelo_archives.a" -Wl,--pop-state -lcrypto -lzip -larchive \
  "$build/libcorvelo_core.a" -lQt6Core
