#!/usr/bin/env bash
# Sets up, builds (Release) and runs the program in quiet mode on FILE, or on the bundled
# sample when no file is named, then prints the report it wrote.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
dir="$("$here/scripts/build.sh" Release -DCORVELO_TESTS=OFF -DCORVELO_BENCH=OFF | tail -n 1)"
file="${1:-$here/data/samples/amostra.srt}"
report="$("$dir/corvelo" "$file" -q)"
echo "Relatório: $report"
iconv -f WINDOWS-1252 -t UTF-8 "$report" | tr -d '\r'
