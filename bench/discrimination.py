#!/usr/bin/env python3
"""Discrimination of the Brazilian-words list on real text of both variants.

Three pairs of texts that Debian ships in both variants, none of them used to write the
lists: the interface texts of LibreOffice and Firefox (their pt-BR and pt/pt-PT language
packs), those of Thunderbird, and the prose of the Debian Edu manual (its pt-BR and pt-PT
translations). They are extracted at run time into a temporary folder, cut into SubRip files
of a few thousand words, and each file is given to the program in quiet mode. The quiet
reports give, for each pair and in all, the Brazilian-word matches per 1000 words on each
side, the European words that were flagged, and the verdict of every Brazilian file.
Nothing extracted is kept.

usage: discrimination.py PROGRAM WORK_FOLDER SOURCE_ROOT
"""
import glob
import os
import re
import struct
import subprocess
import sys
import zipfile

WORDS_PER_FILE = 3000
WORDS_PER_CUE = 12

CORPORA = {
    'interface': {
        'br': {'mo': '/usr/lib/libreoffice/program/resource/pt_BR/LC_MESSAGES/*.mo',
               'xpi': '/usr/lib/firefox-esr/browser/extensions/langpack-pt-BR@*.xpi'},
        'pt': {'mo': '/usr/lib/libreoffice/program/resource/pt/LC_MESSAGES/*.mo',
               'xpi': '/usr/lib/firefox-esr/browser/extensions/langpack-pt-PT@*.xpi'},
    },
    'thunderbird': {
        'br': {'xpi': '/usr/lib/thunderbird/extensions/langpack-pt-BR@*.xpi'},
        'pt': {'xpi': '/usr/lib/thunderbird/extensions/langpack-pt-PT@*.xpi'},
    },
    'manual': {
        'br': {'html': '/usr/share/doc/debian-edu-doc-pt-br/debian-edu-bookworm-manual.html'},
        'pt': {'html': '/usr/share/doc/debian-edu-doc-pt-pt/debian-edu-bookworm-manual.html'},
    },
}


def header_constant(root, header, name):
    text = open(os.path.join(root, header), encoding='utf-8').read()
    m = re.search(r'\b%s\s*=\s*"([^"]*)"' % re.escape(name), text)
    if not m:
        sys.exit('constant %s not found in %s' % (name, header))
    return m.group(1)


def mo_strings(path):
    data = open(path, 'rb').read()
    magic = struct.unpack('<I', data[:4])[0]
    endian = '<' if magic == 0x950412de else '>'
    _, count, _, trans_off = struct.unpack(endian + '4I', data[4:20])
    out = []
    for i in range(count):
        length, offset = struct.unpack(endian + '2I', data[trans_off + 8 * i:trans_off + 8 * i + 8])
        for s in data[offset:offset + length].decode('utf-8', 'replace').split('\x00'):
            out.append(s)
    return out


def xpi_strings(path):
    out = []
    with zipfile.ZipFile(path) as z:
        for name in z.namelist():
            if name.endswith('.ftl'):
                for line in z.read(name).decode('utf-8', 'replace').splitlines():
                    s = line.strip()
                    if not s or s.startswith('#'):
                        continue
                    if '=' in s and re.match(r'^[.\w-]+\s*=', s):
                        out.append(s.split('=', 1)[1])
                    elif line[:1].isspace() and not s.startswith(('[', '*[', '}', '.')):
                        out.append(s)
            elif name.endswith('.properties'):
                for line in z.read(name).decode('utf-8', 'replace').splitlines():
                    s = line.strip()
                    if s and not s.startswith('#') and '=' in s:
                        out.append(s.split('=', 1)[1])
    return out


def html_strings(path):
    """The paragraphs of an HTML page, without its markup, scripts and styles."""
    text = open(path, encoding='utf-8', errors='replace').read()
    text = re.sub(r'(?is)<(script|style|pre)\b.*?</\1>', ' ', text)
    text = re.sub(r'(?i)<br\s*/?>|</(p|div|li|h\d|td|th|dt|dd|title)>', '\n', text)
    text = re.sub(r'<[^<>]*>', ' ', text)
    text = re.sub(r'&nbsp;', ' ', text)
    text = re.sub(r'&[#\w]+;', ' ', text)
    return [line.strip() for line in text.split('\n') if line.strip()]


def clean(s):
    s = s.replace('\\n', ' ').replace('\n', ' ')
    s = re.sub(r'\{[^{}]*\}', ' ', s)          # Fluent placeables
    s = re.sub(r'<[^<>]*>', ' ', s)            # markup
    s = re.sub(r'&[#\w]+;', ' ', s)            # entities
    s = re.sub(r'%(\d+\$)?[-#0 +]*\d*(\.\d+)?[sdufxlS@]', ' ', s)  # printf placeholders
    s = re.sub(r'\$\w+\$?|%\w+%|#\d+|\$\d', ' ', s)
    s = s.replace('~', '').replace('_', '')   # accelerator marks
    s = re.sub(r'&(?=\w)', '', s)
    s = s.replace('-->', ' ')
    words = [w for w in s.split() if re.search(r'[^\W\d_]', w)]
    return ' '.join(words)


# Strings left in English by a language pack say nothing about either variant.
ENGLISH = set('the and to of you your is are for with this that it in on be can not or from by an as at'.split())


def untranslated(s):
    words = s.lower().split()
    return len(words) >= 3 and sum(w in ENGLISH for w in words) * 4 >= len(words)


def side_text(corpus, side):
    strings = []
    sources = CORPORA[corpus][side]
    for f in sorted(glob.glob(sources.get('mo', '/nonexistent'))):
        strings += mo_strings(f)
    for f in sorted(glob.glob(sources.get('xpi', '/nonexistent'))):
        strings += xpi_strings(f)
    for f in sorted(glob.glob(sources.get('html', '/nonexistent'))):
        strings += html_strings(f)
    seen = set()
    out = []
    for s in strings:
        c = clean(s)
        if c and c not in seen and not untranslated(c):
            seen.add(c)
            out.append(c)
    return out


def write_subtitles(strings, folder, prefix):
    os.makedirs(folder, exist_ok=True)
    words = ' '.join(strings).split()
    files = []
    for n, start in enumerate(range(0, len(words), WORDS_PER_FILE)):
        chunk = words[start:start + WORDS_PER_FILE]
        if len(chunk) < WORDS_PER_FILE // 2 and files:
            # a short last piece joins the file before it
            path, count = files[-1]
            chunk = words[start - count:]
            files.pop()
            n -= 1
        lines = []
        for i, c in enumerate(range(0, len(chunk), WORDS_PER_CUE)):
            cue = chunk[c:c + WORDS_PER_CUE]
            t = 1000 + i * 3000
            stamp = lambda ms: '%02d:%02d:%02d,%03d' % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
            half = (len(cue) + 1) // 2
            lines += [str(i + 1), '%s --> %s' % (stamp(t), stamp(t + 2500)), ' '.join(cue[:half])]
            if cue[half:]:
                lines.append(' '.join(cue[half:]))
            lines.append('')
        if len(lines) < 5 * 4:
            continue  # fewer than five subtitles: the reader refuses it
        path = os.path.join(folder, '%s_%03d.srt' % (prefix, n + 1))
        with open(path, 'w', encoding='utf-8', newline='') as f:
            f.write('\r\n'.join(lines) + '\r\n')
        files.append((path, len(chunk)))
    return files


def quiet_run(program, path, message):
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', SDL_AUDIODRIVER='dummy')
    p = subprocess.run([program, path, '-q'], capture_output=True, text=True, env=env, timeout=300)
    report = p.stdout.strip().splitlines()[-1] if p.stdout.strip() else ''
    if p.returncode != 0 or not os.path.isfile(report):
        sys.exit('quiet run failed on %s (status %d): %s' % (path, p.returncode, p.stderr.strip()))
    lines = open(report, encoding='cp1252', errors='replace').read().splitlines()
    matches = []
    for line in lines[:-1]:
        body = line.split('\u00abM\u00bb', 1)[-1]
        if body.startswith(message):
            matches.append(body[len(message):].split('\u00abS\u00bb')[0])
    return matches, (lines[-1] if lines else '')


def run_side(program, corpus, side, work, message, verdict_br):
    files = write_subtitles(side_text(corpus, side), os.path.join(work, corpus, side), side)
    if not files:
        sys.exit('no text extracted for %s/%s: are the packages installed?' % (corpus, side))
    r = dict(files=len(files), words=0, matches=0, flagged={}, verdicts=0, misses=[])
    for path, n in files:
        matches, last = quiet_run(program, path, message)
        r['words'] += n
        r['matches'] += len(matches)
        for m in matches:
            r['flagged'][m] = r['flagged'].get(m, 0) + 1
        if last.startswith(verdict_br):
            r['verdicts'] += 1
        else:
            r['misses'].append('%s/%s (%d distinct words)' % (corpus, os.path.basename(path), len(set(matches))))
    return r


def merge(results):
    out = dict(files=0, words=0, matches=0, flagged={}, verdicts=0, misses=[])
    for r in results:
        for k in ('files', 'words', 'matches', 'verdicts'):
            out[k] += r[k]
        out['misses'] += r['misses']
        for w, c in r['flagged'].items():
            out['flagged'][w] = out['flagged'].get(w, 0) + c
    return out


def report(title, br, pt):
    rate = lambda r: 1000.0 * r['matches'] / r['words']
    print('== %s' % title)
    for r, name in ((br, 'Brazilian (pt-BR)'), (pt, 'European (pt/pt-PT)')):
        print('%-20s %4d files %8d words %6d matches %7.2f per 1000 words %4d distinct words; '
              'Brazilian verdict on %d files' % (name, r['files'], r['words'], r['matches'], rate(r),
                                                 len(r['flagged']), r['verdicts']))
    print('European words flagged (word: matches):')
    for w, c in sorted(pt['flagged'].items(), key=lambda kv: (-kv[1], kv[0])):
        print('  %s: %d' % (w, c))
    if br['misses']:
        print('Brazilian files without the Brazilian verdict: ' + ', '.join(br['misses']))
    allowed = pt['words'] / 20000.0
    ratio = rate(br) / rate(pt) if pt['matches'] else float('inf')
    print('goal: European distinct words <= 1 per 20,000 words (%.1f allowed): %d -> %s'
          % (allowed, len(pt['flagged']), 'met' if len(pt['flagged']) <= allowed else 'NOT met'))
    print('goal: Brazilian rate >= 10 x European rate: %s x -> %s'
          % ('inf' if ratio == float('inf') else '%.1f' % ratio, 'met' if ratio >= 10 else 'NOT met'))
    print('goal: Brazilian verdict on every Brazilian file: %d of %d -> %s'
          % (br['verdicts'], br['files'], 'met' if br['verdicts'] == br['files'] else 'NOT met'))
    # The lines of bench/run.sh's table (see bench/lib/results.sh).
    load = '%s on %d cores' % (open('/proc/loadavg').read().split()[0], os.cpu_count())
    verdict = lambda ok: 'met' if ok else 'NOT met'
    for figure, value, goal, ok in (
            ('European distinct words flagged (%d words)' % pt['words'], '%d' % len(pt['flagged']),
             '<= 1 per 20,000 words (%.1f)' % allowed, len(pt['flagged']) <= allowed),
            ('Brazilian matches per 1000 words (%d words)' % br['words'], '%.2f' % rate(br),
             '>= 27.1 (twice 13.55)', rate(br) >= 27.1),
            ('Brazilian rate / European rate', 'inf' if ratio == float('inf') else '%.1f x' % ratio, '>= 10 x',
             ratio >= 10),
            ('Brazilian verdict on the Brazilian files', '%d of %d' % (br['verdicts'], br['files']), 'every file',
             br['verdicts'] == br['files'])):
        print('@result\tdiscrimination\t%s: %s\t%s\t-\t%s\t%s\t%s' % (title, figure, value, goal, verdict(ok), load))


def main():
    program, work, root = sys.argv[1:4]
    message = header_constant(root, 'database/database_texts.h', 'brazilian_words_message') + ' '
    verdict_br = 'Resultado: ' + header_constant(root, 'analysis/analysis_texts.h', 'verdict_brazilian')
    all_br, all_pt = [], []
    for corpus in CORPORA:
        br = run_side(program, corpus, 'br', work, message, verdict_br)
        pt = run_side(program, corpus, 'pt', work, message, verdict_br)
        report(corpus, br, pt)
        all_br.append(br)
        all_pt.append(pt)
    report('all pairs', merge(all_br), merge(all_pt))


if __name__ == '__main__':
    main()
