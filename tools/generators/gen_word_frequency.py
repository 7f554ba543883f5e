#!/usr/bin/env python3
"""Counts the words of the European-Portuguese text installed on this machine: the message
catalogues of the programs (/usr/share/locale/pt/LC_MESSAGES/*.mo, gettext's "pt" being
European Portuguese). Writes installed_text_words_pt.txt beside this script: one word a line,
a TAB and its count, the most frequent first; only small-letter words that pt_PT accepts, seen
at least MIN_COUNT times. The counts are facts about that text; none of the text is kept.

The error generators read the file as committed, so that their output does not change with
the packages of a machine. Run this again only to refresh the frequencies.

Usage: gen_word_frequency.py [OUTPUT_FILE]
"""

import collections
import gettext
import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import hunspell_data as hd  # noqa: E402

CATALOGUES = "/usr/share/locale/pt/LC_MESSAGES/*.mo"
MIN_COUNT = 2
WORD = re.compile(r"[a-záàâãéêíóôõúüç]+(?:-[a-záàâãéêíóôõúüç]+)*")
# Format directives and markup leave letters that are no words ("%s" gives "s").
MARKUP = re.compile(r"%[-+ #0-9.*]*[a-zA-Z]|&[a-z]+;|<[^>]*>|\\[a-z]|&(?=\w)")


def catalogue_texts(pattern):
    for path in sorted(glob.glob(pattern)):
        try:
            with open(path, "rb") as f:
                t = gettext.GNUTranslations(f)
        except (OSError, gettext.error, UnicodeDecodeError):
            continue
        for key, text in sorted(t._catalog.items(), key=lambda kv: str(kv[0])):
            if key == "":
                continue  # the catalogue's header
            yield text


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "installed_text_words_pt.txt")
    counts = collections.Counter()
    for text in catalogue_texts(CATALOGUES):
        text = MARKUP.sub(" ", text)
        # A word that starts a sentence is counted as the small-letter word; names and
        # acronyms (capitals elsewhere) are not words of the list.
        for w in re.findall(r"[^\W\d_]+(?:-[^\W\d_]+)*", text):
            if w[1:] != w[1:].lower():
                continue
            w = w.lower()
            if WORD.fullmatch(w):
                counts[w] += 1
    pt = hd.Speller("pt_PT")
    words = [(w, n) for w, n in counts.items() if n >= MIN_COUNT and len(w) > 1 and pt.ok(w)]
    words.sort(key=lambda wn: (-wn[1], wn[0]))
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Palavras do texto em português europeu instalado (catálogos de mensagens dos\n")
        f.write("# programas), com o número de ocorrências, as mais frequentes primeiro.\n")
        f.write("# Gerado por tools/generators/gen_word_frequency.py. Não editar à mão.\n")
        for w, n in words:
            f.write(f"{w}\t{n}\n")


if __name__ == "__main__":
    hd.run_generator(main)
