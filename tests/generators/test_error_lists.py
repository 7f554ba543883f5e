#!/usr/bin/env python3
"""The committed OCR, missing-accent and spelling-agreement lists, read as plain offers.

- a table of offers that must stand and of errors that must not (compounds message
  catalogues write, a regular participle European use lacks, an accent the text dropped,
  words before an old spelling that do not agree with it, prefixes on nouns of things);
- no suggestion writes a compound with a link word at its start or inside, or an "-lo"
  pronoun after a plain "a" or "e" ("usa-lo");
- every phrase of the agreement list made of a determiner and an old spelling agrees in
  number and gender.

usage: test_error_lists.py SOURCE_ROOT
"""
import os
import re
import sys
import unittest

ROOT = None
SUGGESTION_LISTS = ["seed_ocr_errors.tsv", "seed_ocr_errors_b.tsv", "seed_missing_accents.tsv",
                    "seed_common_errors.tsv", "seed_common_errors_large.tsv"]
AGREEMENT = "seed_spelling_agreement.tsv"
_cache = {}


def read_list(name):
    if name not in _cache:
        offers = {}
        with open(os.path.join(ROOT, "data", "lists", name), encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line or line[0] in "#@" or "\t" not in line:
                    continue
                error, suggestions = line.split("\t", 1)
                offers[error] = suggestions.split(", ")
        _cache[name] = offers
    return _cache[name]


STANDING = [
    ("seed_ocr_errors.tsv", "pa1avra-passe", "palavra-passe"),
    ("seed_ocr_errors.tsv", "pré-requisit0", "pré-requisito"),
    ("seed_ocr_errors.tsv", "sub-r0tina", "sub-rotina"),
    ("seed_ocr_errors.tsv", "diz-rne", "diz-me"),
    ("seed_ocr_errors.tsv", "defini-l0", "defini-lo"),
    ("seed_ocr_errors.tsv", "clesligou", "desligou"),
    (AGREEMENT, "o actor", "o ator"),
    (AGREEMENT, "da acta", "da ata"),
    (AGREEMENT, "os detectives", "os detetives"),
    (AGREEMENT, "ex-director", "ex-diretor"),
    (AGREEMENT, "o vice-director", "o vice-diretor"),
    (AGREEMENT, "é actual", "é atual"),
]
ABSENT = [
    ("seed_ocr_errors.tsv", "de-cócligo"), ("seed_ocr_errors.tsv", "nome-cle-utilizador"),
    ("seed_ocr_errors.tsv", "usa-1o"), ("seed_ocr_errors.tsv", "sub-sisterna"),
    ("seed_ocr_errors.tsv", "rnulti-linha"), ("seed_ocr_errors.tsv", "c0brido"),
    ("seed_ocr_errors.tsv", "virgu1as"), ("seed_ocr_errors.tsv", "não-Ing1eses"),
    (AGREEMENT, "dos reflector"), (AGREEMENT, "nos reactor"), (AGREEMENT, "os vice-extractor"),
    (AGREEMENT, "da director"), (AGREEMENT, "vice-tractor"), (AGREEMENT, "ex-actuador"),
]
LINK_WORDS = {"a", "o", "as", "os", "de", "do", "da", "dos", "das", "em", "no", "na", "para",
              "por", "uma", "um"}
# Fixed compounds that hold a link word.
LINKED_COMPOUNDS = {"cor-de-rosa", "rés-do-chão", "bê-á-bá", "á-bê-cê", "á-bê-cês"}
SINGULAR = {"o", "um", "ao", "pelo", "seu", "novo", "uma", "da", "na", "à", "pela", "sua", "nova"}
PLURAL = {"os", "uns", "dos", "nos", "aos", "pelos", "seus", "novos", "umas", "das", "nas",
          "às", "pelas", "suas", "novas"}
FEMININE = {"uma", "da", "na", "à", "pela", "sua", "nova", "umas", "das", "nas", "às", "pelas",
            "suas", "novas"}


class CommittedLists(unittest.TestCase):
    def test_table(self):
        for name, error, suggestion in STANDING:
            with self.subTest(error=error):
                self.assertIn(suggestion, read_list(name).get(error, []), name)
        for name, error in ABSENT:
            with self.subTest(error=error):
                self.assertFalse(error in read_list(name), name)

    def test_suggested_compounds_are_written_as_spelling_writes_them(self):
        bad = []
        for name in SUGGESTION_LISTS:
            for error, suggestions in read_list(name).items():
                for s in suggestions:
                    for word in s.split():
                        parts = word.lower().split("-")
                        if len(parts) < 2 or word.lower() in LINKED_COMPOUNDS:
                            continue
                        if any(p in LINK_WORDS for p in parts[:-1]) \
                                or re.search(r"[ae]-l[oa]s?$", word.lower()):
                            bad.append(f"{name}: {error} -> {s}")
        self.assertEqual(bad, [])

    def test_determiners_agree_with_the_old_spelling(self):
        bad = []
        offers = read_list(AGREEMENT)
        # "o" before a verb is its pronoun ("que o factures").
        verbs = {e.split()[1] for e in offers if e.startswith("que ")}
        for error in offers:
            words = error.split()
            if len(words) != 2 or words[0] not in SINGULAR | PLURAL or words[1] in verbs:
                continue
            det, word = words
            plural = word.endswith("s")
            if (det in PLURAL) != plural or \
                    (det in FEMININE and re.search(r"(?:or|ores)$", word)):
                bad.append(error)
        self.assertEqual(bad, [])


if __name__ == "__main__":
    ROOT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    unittest.main()
