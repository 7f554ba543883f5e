#!/usr/bin/env python3
"""Real Portuguese text for the benchmarks, taken at run time from installed Debian packages.

The European-Portuguese interface texts of LibreOffice and Firefox (their pt and pt-PT
language packs), read straight from the installed files as the discrimination benchmark reads
them; nothing extracted is ever kept in the tree. `real_text.py OUT_FOLDER` writes them as
the SubRip files that the speed benchmarks read: real_250k.srt and real_500k.srt, cues of
twelve words in two lines, the strings in one fixed shuffled order (the larger file begins
with the smaller one), each just under 250 KB (256,000 bytes) or 500 KB (512,000 bytes).
"""
import random
import sys

from discrimination import side_text

WORDS_PER_CUE = 12

def stamp(ms):
    return '%02d:%02d:%02d,%03d' % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)


def cue_lines(number, words, start_ms):
    """The lines of one cue: its number, its time line and the words in two lines."""
    half = (len(words) + 1) // 2
    lines = [str(number), '%s --> %s' % (stamp(start_ms), stamp(start_ms + 2500)), ' '.join(words[:half])]
    if words[half:]:
        lines.append(' '.join(words[half:]))
    return lines + ['']


def write_sized_subtitles(strings, folder):
    strings = list(strings)
    random.Random(7).shuffle(strings)
    words = ' '.join(strings).split()
    targets = {256000: 'real_250k.srt', 512000: 'real_500k.srt'}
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
    sys.exit('real_text.py: only %d bytes of text in the language packs' % size)


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit('usage: real_text.py OUT_FOLDER')
    strings = side_text('interface', 'pt')
    if not strings:
        sys.exit('real_text.py: no European-Portuguese text: are the language packs installed?')
    write_sized_subtitles(strings, sys.argv[1])
