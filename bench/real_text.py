#!/usr/bin/env python3
"""Real Portuguese text for the benchmarks, taken at run time from installed Debian packages.

European-Portuguese text read straight from the installed files, as the discrimination
benchmark reads it; nothing extracted is ever kept in the tree. First the interface texts of
LibreOffice and Firefox (their pt and pt-PT language packs), then, for the larger sizes, the
Thunderbird interface, the Debian Edu manuals, the Debian reference and the LibreOffice help
in Portuguese: never a
string twice, so a larger file is more text, not the same text again. `real_text.py
OUT_FOLDER` writes them as the SubRip files that the speed benchmarks read: real_250k.srt,
real_500k.srt, real_1024k.srt, real_2048k.srt and real_4096k.srt, cues of twelve words in two
lines, each just under its size in KB of 1024 bytes (250 KB is 256,000 bytes, 4 MB
4,194,304); each file begins with the one before it.
"""
import glob
import random
import sys

from discrimination import clean, html_strings, side_text, untranslated

WORDS_PER_CUE = 12
SIZES_KB = (250, 500, 1024, 2048, 4096)
MORE_HTML = ['/usr/share/doc/debian-edu-doc-pt-pt/debian-edu-*-manual.html',
             '/usr/share/debian-reference/*.pt.html',
             '/usr/share/libreoffice/help/pt/text/**/*.html']


def stamp(ms):
    return '%02d:%02d:%02d,%03d' % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)


def cue_lines(number, words, start_ms):
    """The lines of one cue: its number, its time line and the words in two lines."""
    half = (len(words) + 1) // 2
    lines = [str(number), '%s --> %s' % (stamp(start_ms), stamp(start_ms + 2500)), ' '.join(words[:half])]
    if words[half:]:
        lines.append(' '.join(words[half:]))
    return lines + ['']


def european_strings():
    """The interface strings in one fixed shuffled order, then every other string once."""
    first = side_text('interface', 'pt')
    if not first:
        return []
    random.Random(7).shuffle(first)
    seen = set(first)
    more = []
    for s in side_text('thunderbird', 'pt'):
        if s not in seen:
            seen.add(s)
            more.append(s)
    for pattern in MORE_HTML:
        for path in sorted(glob.glob(pattern, recursive=True)):
            for s in html_strings(path):
                c = clean(s)
                if c and c not in seen and not untranslated(c):
                    seen.add(c)
                    more.append(c)
    random.Random(7).shuffle(more)
    return first + more


def write_sized_subtitles(strings, folder):
    words = ' '.join(strings).split()
    targets = {kb * 1024: 'real_%dk.srt' % kb for kb in SIZES_KB}
    out, size, number = [], 0, 0
    for c in range(0, len(words), WORDS_PER_CUE):
        number += 1
        cue = ('\r\n'.join(cue_lines(number, words[c:c + WORDS_PER_CUE], 1000 + number * 3000)) + '\r\n').encode('utf-8')
        for target in sorted(targets):
            if size <= target < size + len(cue):
                with open('%s/%s' % (folder, targets.pop(target)), 'wb') as f:
                    f.write(b''.join(out))
        if not targets:
            return
        out.append(cue)
        size += len(cue)
    sys.exit('real_text.py: only %d bytes of text in the installed packages' % size)


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit('usage: real_text.py OUT_FOLDER')
    strings = european_strings()
    if not strings:
        sys.exit('real_text.py: no European-Portuguese text: are the language packs installed?')
    write_sized_subtitles(strings, sys.argv[1])
