#!/usr/bin/env python3
"""Counts the words of European-Portuguese text installed by a fixed set of Debian packages
(SOURCES below; scripts/setup.sh installs them): the programs' message catalogues
(locale/pt, gettext's "pt" being European Portuguese), the manual pages in Portuguese and
the Debian FAQ in Portuguese. Only the files of those packages are read (their file lists
come from dpkg), so the result is the same on every machine that has them installed.

Writes installed_text_words_pt.txt beside this script: one word a line, a TAB and its count,
the most frequent first, every word seen at least MIN_COUNT times, hyphenated compounds
kept. A word seen in small letters is written so; a word only ever seen with capitals (a
name, an acronym) is written as it was seen most often ("Lisboa", "USB"). Words the
dictionaries reject are kept too: the list tells which words European text uses. The counts
are facts about that text; none of the text is kept.

The generators read the file as committed; the test of the generators runs this script
again and compares.

Usage: gen_word_frequency.py [OUTPUT_FILE_OR_DIR]
"""

import collections
import gettext
import gzip
import html
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import hunspell_data as hd  # noqa: E402

OUTPUT_NAME = "installed_text_words_pt.txt"

# Packages whose European-Portuguese text is counted. None of them is read by the
# benchmarks, which judge the analysis on other European texts.
SOURCES = [
    "adduser", "apt", "bash", "binutils-common", "coreutils", "debian-faq-pt", "debianutils",
    "diffutils", "dpkg", "dpkg-dev", "fakeroot", "findutils", "gettext", "gettext-base",
    "gnupg-l10n", "grep", "gsettings-desktop-schemas", "hunspell", "iso-codes",
    "libapt-pkg6.0", "libc-l10n", "libglib2.0-data", "libgtk-3-common", "libpam-runtime",
    "login", "make", "man-db", "passwd", "psmisc", "sed", "sensible-utils", "shared-mime-info", "tar", "wget", "xdg-user-dirs",
    "xkb-data", "xz-utils",
]

TEXT_FILES = re.compile(r"/locale/pt/LC_MESSAGES/[^/]+\.mo$|/man/pt/man[^/]+/[^/]+$"
                        r"|/debian-faq\.pt\.txt\.gz$")
MIN_COUNT = 2
TOKEN = re.compile(r"[^\W\d_]+(?:-[^\W\d_]+)*")
LETTERS = re.compile(r"[a-záàâãéêíóôõúüç]+(?:-[a-záàâãéêíóôõúüç]+)*")
# Format directives and markup leave letters that are no words ("%s" gives "s").
MARKUP = re.compile(r"%[-+ #0-9.*]*[a-zA-Z]|&[a-z]+;|<[^>]*>|\\[a-z]|&(?=\w)")
# Roff escapes of the manual pages: fonts, named characters, strings, sizes.
ROFF = re.compile(r"\\f(?:\[[^\]]*\]|\(..|.)|\\\(..|\\\*(?:\(..|\[[^\]]*\]|.)|\\s[-+]?\d+"
                  r"|\\[&e|^%]")


def package_files(package):
    try:
        out = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True, check=False)
    except OSError:
        raise hd.MissingDictionary("dpkg em falta: a lista de palavras lê os pacotes instalados")
    if out.returncode != 0:
        raise hd.MissingDictionary(f"pacote {package} não instalado (scripts/setup.sh)")
    return sorted(p for p in out.stdout.split("\n") if TEXT_FILES.search(p) and os.path.isfile(p))


def catalogue_texts(path):
    try:
        with open(path, "rb") as f:
            t = gettext.GNUTranslations(f)
    except (OSError, gettext.error, UnicodeDecodeError):
        return
    for key, text in sorted(t._catalog.items(), key=lambda kv: str(kv[0])):
        if key != "":  # the catalogue's header
            yield MARKUP.sub(" ", text)


def read_maybe_gzip(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    return data.decode("utf-8", errors="replace")


def manual_texts(path):
    for line in read_maybe_gzip(path).split("\n"):
        if line.startswith((".\\\"", "'\\\"", ".\\#")):
            continue
        if line.startswith((".", "'")):
            parts = line[1:].split(None, 1)
            line = parts[1] if len(parts) > 1 else ""
        line = ROFF.sub(" ", line).replace("\\-", "-")
        yield line


def texts(path):
    if path.endswith(".mo"):
        yield from catalogue_texts(path)
    elif "/man/" in path:
        yield from manual_texts(path)
    else:
        yield html.unescape(read_maybe_gzip(path))


def count_words(paths):
    """Counts by small-letter form, with the spellings each word was seen in."""
    counts = collections.Counter()
    spellings = collections.defaultdict(collections.Counter)
    for path in paths:
        for text in texts(path):
            for w in TOKEN.findall(text):
                low = w.lower()
                if len(low) < 2 or not LETTERS.fullmatch(low):
                    continue
                counts[low] += 1
                spellings[low][w] += 1
    return counts, spellings


def written_form(low, seen):
    """The word as it is written: in small letters when seen so (a capital at the start of a
    sentence says nothing), else the spelling seen most often."""
    if low in seen:
        return low
    return min(seen.items(), key=lambda kv: (-kv[1], kv[0]))[0]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, OUTPUT_NAME)
    if os.path.isdir(out):
        out = os.path.join(out, OUTPUT_NAME)
    paths = [p for pkg in SOURCES for p in package_files(pkg)]
    counts, spellings = count_words(paths)
    words = [(written_form(w, spellings[w]), n) for w, n in counts.items() if n >= MIN_COUNT]
    words.sort(key=lambda wn: (-wn[1], wn[0]))
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Palavras do texto em português europeu instalado pelos pacotes nomeados em\n")
        f.write("# gen_word_frequency.py (catálogos de mensagens, páginas de manual, FAQ do Debian),\n")
        f.write("# com o número de ocorrências, as mais frequentes primeiro.\n")
        f.write("# Gerado por devtools/generators/gen_word_frequency.py. Não editar à mão.\n")
        for w, n in words:
            f.write(f"{w}\t{n}\n")


if __name__ == "__main__":
    hd.run_generator(main)
