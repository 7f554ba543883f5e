#!/usr/bin/env python3
"""False alarms of the whole analysis on European prose.

The European-Portuguese prose of four installed Debian documentation packages (the Debian Edu
manual, the Debian reference and the Debian FAQ, all three translated for Portugal, and the
Portuguese help of LibreOffice, its paragraphs left in English set aside) is extracted at run time into a
temporary folder and cut into SubRip files; the analysis, every box of normal mode ticked, runs
on them (bench_false_alarms). Prints the rows per 1000 words by category and, with --sample N,
N rows drawn at random (seed fixed) with their subtitle text, for judging by hand. Nothing
extracted is kept.

usage: false_alarms.py PROGRAM WORK_FOLDER [--sample N] [--advanced]
"""
import collections
import gzip
import html
import os
import random
import re
import subprocess
import sys

WORDS_PER_FILE = 3000
WORDS_PER_CUE = 12

MANUAL = '/usr/share/doc/debian-edu-doc-pt-pt/debian-edu-bookworm-manual.html'
REFERENCE = '/usr/share/debian-reference/debian-reference.pt.txt.gz'
FAQ = '/usr/share/doc/debian/FAQ/debian-faq.pt.txt.gz'

HELP_FOLDER = '/usr/share/libreoffice/help/pt/text'
HELP_WORDS = 60000  # the help's first pages in file-name order: enough for the measure

ENGLISH = set('the and to of you your is are for with this that it in on be can not or from by an as at'.split())


CODE = re.compile(r'[_/$=<>{}\\|#@~`*+^]|--|\w\(\d\)|\.\w+\.\w|\w\.(sh|py|conf|so|org|com|pt|d)\b')


# A first token of marks alone (". Para arrancar", ".: O marcador"): what is left of a command
# or a code term shown apart, which the extraction drops; an ellipsis ("... depois de") stays.
LEFT_OF_DISPLAY = re.compile(r'^(?!\.\.\.|…)[.,;:!?]+\s+')


def prose(paragraph):
    """A paragraph of running Portuguese text, or None."""
    words = LEFT_OF_DISPLAY.sub('', paragraph.strip()).split()
    if len(words) < 6 or CODE.search(paragraph):
        return None  # commands, paths, file names, markup
    lettered = [w for w in words if re.fullmatch(r'[(\"“]?[^\W\d_]+(-[^\W\d_]+)*[)\"”.,;:!?]*', w)]
    if len(lettered) * 10 < len(words) * 8:
        return None  # tables, lists of names and numbers
    if sum(w.lower() in ENGLISH for w in words) * 12 >= len(words):
        return None  # left in English
    return ' '.join(words)


def manual_paragraphs():
    text = open(MANUAL, encoding='utf-8', errors='replace').read()
    text = re.sub(r'(?s)<(script|style|pre)\b.*?</\1>', ' ', text)
    out = []
    for p in re.findall(r'(?s)<p\b[^>]*>(.*?)</p>', text):
        p = html.unescape(re.sub(r'<[^>]+>', '', p))
        p = prose(p)
        if p:
            out.append(p)
    return out


def text_paragraphs(path):
    """The paragraphs of a plain-text manual: blocks of lines between blank lines."""
    out = []
    with gzip.open(path, 'rt', encoding='utf-8', errors='replace') as f:
        block = []
        for line in f:
            if line.strip():
                block.append(line.strip())
                continue
            if block:
                p = prose(' '.join(block))
                if p:
                    out.append(p)
                block = []
    return out


def help_paragraphs():
    out = []
    words = 0
    for folder, _, names in sorted(os.walk(HELP_FOLDER)):
        for name in sorted(names):
            if not name.endswith('.html') or words >= HELP_WORDS:
                continue
            text = open(os.path.join(folder, name), encoding='utf-8', errors='replace').read()
            text = re.sub(r'(?s)<(script|style|pre)\b.*?</\1>', ' ', text)
            for p in re.findall(r'(?s)<p\b[^>]*>(.*?)</p>', text):
                p = prose(html.unescape(re.sub(r'<[^>]+>', '', p)))
                if p:
                    out.append(p)
                    words += len(p.split())
    return out


def stamp(ms):
    return '%02d:%02d:%02d,%03d' % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)


def write_subtitles(paragraphs, folder, prefix):
    words = ' '.join(paragraphs).split()
    files = []
    for n, start in enumerate(range(0, len(words), WORDS_PER_FILE)):
        chunk = words[start:start + WORDS_PER_FILE]
        lines = []
        for i, c in enumerate(range(0, len(chunk), WORDS_PER_CUE)):
            cue = chunk[c:c + WORDS_PER_CUE]
            t = 1000 + i * 3000
            half = (len(cue) + 1) // 2
            lines += [str(i + 1), '%s --> %s' % (stamp(t), stamp(t + 2500)), ' '.join(cue[:half])]
            if cue[half:]:
                lines.append(' '.join(cue[half:]))
            lines.append('')
        if len(lines) < 5 * 4:
            continue
        path = os.path.join(folder, '%s_%03d.srt' % (prefix, n + 1))
        with open(path, 'w', encoding='utf-8', newline='') as f:
            f.write('\r\n'.join(lines) + '\r\n')
        files.append(path)
    return files


def result_row(figure, value):
    """A line of bench/run.sh's table (see bench/lib/results.sh), with no goal."""
    load = open('/proc/loadavg').read().split()[0]
    print('@result\tfalse alarms\t%s\t%s\t-\t-\t-\t%s on %d cores' % (figure, value, load, os.cpu_count()))


def main():
    program, work = sys.argv[1:3]
    sample = 0
    advanced = '--advanced' in sys.argv
    if '--sample' in sys.argv:
        sample = int(sys.argv[sys.argv.index('--sample') + 1])
    texts = {'manual': manual_paragraphs(), 'reference': text_paragraphs(REFERENCE), 'help': help_paragraphs(),
             'faq': text_paragraphs(FAQ)}
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', SDL_AUDIODRIVER='dummy')
    all_rows = []
    for name, paragraphs in texts.items():
        if not paragraphs:
            sys.exit('no text extracted from the %s: is its package installed?' % name)
        files = write_subtitles(paragraphs, work, name)
        args = [program] + (['--advanced'] if advanced else []) + files
        p = subprocess.run(args, capture_output=True, text=True, env=env, timeout=1200)
        if p.returncode != 0:
            sys.exit('analysis failed: ' + p.stderr.strip())
        words = 0
        by_category = collections.Counter()
        for line in p.stdout.splitlines():
            f = line.split('\t')
            if f[0] == 'words':
                words += int(f[1])
                continue
            by_category[f[3]] += 1
            all_rows.append((name, f))
        total = sum(by_category.values())
        print('%s: %d files, %d words, %d rows, %.2f rows per 1000 words' %
              (name, len(files), words, total, 1000.0 * total / max(words, 1)))
        for cat, n in sorted(by_category.items(), key=lambda kv: (-kv[1], kv[0])):
            print('  %-60s %5d  %7.2f' % (cat, n, 1000.0 * n / max(words, 1)))
        result_row('rows per 1000 words, %s (%d words)' % (name, words), '%.2f' % (1000.0 * total / max(words, 1)))
    if sample:
        rng = random.Random(23)
        picked = rng.sample(all_rows, min(sample, len(all_rows)))
        picked.sort(key=lambda r: (r[1][3], r[1][4]))
        print('Sample of %d rows (category | word -> suggestion | text):' % len(picked))
        for k, (name, f) in enumerate(picked, 1):
            print('%3d %s | %s -> %s | %s' % (k, f[3], f[4], f[5], f[6]))


if __name__ == '__main__':
    main()
