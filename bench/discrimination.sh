#!/usr/bin/env bash
# Discrimination of the Brazilian-words list: quiet runs over texts that Debian ships in both
# variants (the LibreOffice and Firefox interfaces, the Thunderbird interface, the Debian Edu
# manual), extracted at run time into a temporary folder that is removed at the end (no
# extracted text is ever kept). Prints the matches per 1000 words on each side and the
# European words flagged, per pair and in all.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

. "$here/bench/lib/ensure_packages.sh"
ensure_packages libreoffice-l10n-pt-br libreoffice-l10n-pt firefox-esr-l10n-pt-br firefox-esr-l10n-pt-pt \
  thunderbird-l10n-pt-br thunderbird-l10n-pt-pt debian-edu-doc-pt-br debian-edu-doc-pt-pt

dir="${CORVELO_BUILD_DIR:-}"
[ -n "$dir" ] || dir="$("$here/scripts/build.sh" Release | tail -n 1)"
program="$dir/corvelo"
[ -x "$program" ] || { echo "program not built: $program" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "machine load at the start: $(cut -d' ' -f1 /proc/loadavg) on $(nproc) cores"
python3 "$here/bench/discrimination.py" "$program" "$work" "$here"
