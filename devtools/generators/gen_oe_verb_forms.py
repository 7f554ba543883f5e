#!/usr/bin/env python3
"""Writes data/words/oe_verb_forms.txt from the installed pt_PT dictionary.

The deep check reports words holding "oe" (a lost tilde: "poe" for "põe"), but
the verbs in -oer and -oar hold it in many correct forms: "doeu", "roem",
"perdoem", "voei". Every verb lemma of the dictionary (CAT=v, T=inf) whose
infinitive ends in "oer" or "oar" is expanded with the dictionary's own affix
rules, and so is every form that the dictionary lists apart under such a lemma
(the irregular "doem", "roeu"). Kept: the forms without a hyphen that hold "oe"
and that the dictionary accepts, in lower case, sorted. Enclitic forms
("perdoe-me") need no line: the check judges a hyphenated word by its piece
that holds the marker.

Usage: gen_oe_verb_forms.py [OUTPUT_DIR]   (default: data/words of this tree)
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hunspell_data as hd  # noqa: E402

VERB_ENDINGS = ("oer", "oar")
FILE_NAME = "oe_verb_forms.txt"


def is_oe_verb(lemma):
    return lemma.lower().endswith(VERB_ENDINGS)


def lemma_of(word, morph):
    """The infinitive an entry belongs to, or None when the entry is not a verb."""
    m = re.match(r"\[\$([^$]+)\$", morph)
    if m:
        return m.group(1)
    if re.search(r"CAT=v\b", morph) and re.search(r"T=inf\b", morph):
        return word
    return None


def oe_verb_forms():
    aff, dic = hd.dictionary_paths("pt_PT")
    affixes = hd.Affixes(aff)
    speller = hd.Speller("pt_PT")
    forms = set()
    for word, flags, morph in hd.read_dic(dic):
        lemma = lemma_of(word, morph)
        if lemma is None or not is_oe_verb(lemma):
            continue
        for form, _ in affixes.expand(word, flags):
            form = form.lower()
            if "-" in form or "oe" not in form or form in forms:
                continue
            if speller.ok(form):
                forms.add(form)
    return sorted(forms)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "words")
    forms = oe_verb_forms()
    header = [
        "Formas dos verbos em -oer e -oar que se escrevem com \"oe\": isentas do marcador \"oe\"",
        "da verificação profunda. Gerado por devtools/generators/gen_oe_verb_forms.py a partir do",
        "dicionário pt_PT instalado (regras de afixos do próprio dicionário). Não editar à mão.",
    ]
    with open(os.path.join(out_dir, FILE_NAME), "w", encoding="utf-8", newline="\n") as f:
        for h in header:
            f.write(("# " + h).rstrip() + "\n")
        for form in forms:
            f.write(form + "\n")


if __name__ == "__main__":
    hd.run_generator(main)
