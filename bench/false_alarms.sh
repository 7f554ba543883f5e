#!/usr/bin/env bash
# False alarms of the whole analysis on European prose: the Portuguese Debian Edu manual, the
# Debian reference, the Debian FAQ and the LibreOffice help, extracted at run time into a temporary folder that is removed at the end
# (no extracted text is ever kept). Prints the rows per 1000 words by category. Extra
# arguments go to bench/false_alarms.py ("--sample 100" lists 100 rows for judging).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

. "$here/bench/lib/ensure_packages.sh"
ensure_packages debian-edu-doc-pt-pt debian-reference-pt debian-faq-pt libreoffice-help-pt

dir="${CORVELO_BUILD_DIR:-}"
[ -n "$dir" ] || dir="$("$here/scripts/build.sh" Release -DCORVELO_BENCH=ON | tail -n 1)"
program="$dir/bench/bench_false_alarms"
[ -x "$program" ] || { echo "program not built: $program" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/bench/false_alarms.py" "$program" "$work" "$@"
