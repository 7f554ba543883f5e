#!/usr/bin/env python3
"""Checks of the offers of the built-in lists, used by every generator where it makes an offer
and, as a command, over the committed lists (the test of the generators runs it).

An offer (error text, suggestions) passes when
- its error text is no word of everyday European use: the pt_PT dictionary accepts it in no
  letter case (as written, small, Capitalised, CAPITALS), and the European text counted in
  installed_text_words_pt.txt never shows it (in small letters or in capitals: "cache",
  "hda" of "/dev/hda"), nor does the hand-written list of European words the dictionary
  lacks (common_words_outside_dictionary_pt.txt: "ferina", "mandos");
- its error text is no English word of the installed English dictionaries (en_US, en_GB),
  unless the list is about English ("same", "done", "Canon" meet English lyrics and signs);
- its error text holds only letters, digits, hyphens, apostrophes and blanks; an OCR error
  of letters alone shorter than MIN_OCR_LETTERS is a code or an abbreviation as often as a
  misreading ("clr" of "dr"), so it is kept only as the misreading of one of the
  SHORT_OCR_BASE most frequent words ("cle" of "de", "ern" of "em");
- each of its suggestions is accepted by the pt_PT dictionary, word by word, and holds no
  error text of a counted list (a Brazilian form, a pre-1990 spelling, another slip);
- a list may add its own check of a suggestion against the words the replacement leaves in
  place (the agreement hook of Rules).

Phrases (error texts with a blank) are made of real words on purpose ("nunca mas"); only
the character, suggestion and agreement checks apply to them.

Usage: offer_checks.py [--lists DIR] [--words FILE] [LIST_FILE...]
  Checks the named list files (default: every list of LIST_RULES in DIR, data/lists by
  default) and prints one line per fault; exit status 1 when there is one, 2 when a
  dictionary or libhunspell is missing.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import hunspell_data as hd  # noqa: E402

LISTS_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "data", "lists"))
WORDS_FILE = os.path.join(HERE, "installed_text_words_pt.txt")
OUTSIDE_DICTIONARY_FILE = os.path.join(HERE, "common_words_outside_dictionary_pt.txt")
EXEMPTIONS_FILE = os.path.join(HERE, "offer_check_exemptions.tsv")

MIN_OCR_LETTERS = 4
SHORT_OCR_BASE = 300
FREQUENT_WORDS_FILE = os.path.join(HERE, "common_words_pt.txt")
# Pronouns of three letters or more that Portuguese attaches to a verb with a hyphen.
ENCLITIC_PRONOUNS = {"nos", "vos", "lhe", "lhes", "los", "las"}
ERROR_CHARACTERS = re.compile(r"[^\W_]+(?:[-' ][^\W_]+)*")

# The lists whose error texts a suggestion must not hold: what the program reports as an
# error (not the style boxes, nor the lists of words that may be Brazilian).
COUNTED_LISTS = [
    "seed_brazilian_words.tsv", "seed_spelling_agreement.tsv",
    "seed_spelling_agreement_extra.tsv", "seed_spelling_agreement_small.tsv",
    "seed_missing_accents.tsv", "seed_missing_accents_a.tsv", "seed_missing_accents_b.tsv",
    "seed_missing_accents_c.tsv", "seed_common_errors.tsv", "seed_common_errors_b.tsv",
    "seed_common_errors_large.tsv", "seed_common_errors_single.tsv", "seed_confusions.tsv",
    "seed_ocr_errors.tsv", "seed_ocr_errors_b.tsv", "seed_ocr_small.tsv",
    "seed_other_language.tsv", "seed_gerunds.tsv", "seed_syntax_conversion.tsv",
    "seed_sentence_construction.tsv",
]


class Rules:
    """What a list's offers are checked for.

    english: the list is about English, so an English error text is no fault.
    dictionary: the error text must not be accepted by the pt_PT dictionary (off for a list
      of words the dictionary accepts but European speech does not use so).
    european_text: the error text must not be a word of the counted European text (off for
      the pre-1990 spellings, which European text of before the agreement used on purpose).
    ocr: the list holds OCR misreadings (the length rule).
    agreement: None, or a function (error, suggestion) -> fault text or None that judges a
      suggestion against the words the replacement leaves in place.
    needs_suggestion: an offer without a suggestion is a fault (off for a counted list whose
      finding is worth showing where no replacement can be applied blindly)."""

    def __init__(self, english=False, dictionary=True, european_text=True, ocr=False,
                 agreement=None, needs_suggestion=True):
        self.needs_suggestion = needs_suggestion
        self.english = english
        self.dictionary = dictionary
        self.european_text = european_text
        self.ocr = ocr
        self.agreement = agreement


# The lists the command checks by default. None of them is about English.
LIST_RULES = {
    "seed_missing_accents.tsv": Rules(),
    "seed_missing_accents_a.tsv": Rules(),
    "seed_missing_accents_b.tsv": Rules(),
    "seed_missing_accents_c.tsv": Rules(),
    "seed_common_errors.tsv": Rules(),
    "seed_common_errors_b.tsv": Rules(),
    "seed_common_errors_large.tsv": Rules(),
    "seed_common_errors_single.tsv": Rules(),
    "seed_confusions.tsv": Rules(),
    "seed_ocr_errors.tsv": Rules(ocr=True),
    "seed_ocr_errors_b.tsv": Rules(ocr=True),
    "seed_ocr_small.tsv": Rules(ocr=True),
    "seed_spelling_agreement.tsv": Rules(european_text=False),
    "seed_spelling_agreement_extra.tsv": Rules(european_text=False),
    "seed_spelling_agreement_small.tsv": Rules(european_text=False),
    # Brazilian words the European dictionary also knows in another sense are listed on
    # purpose; a noun whose replacement changes gender keeps no suggestion.
    "seed_brazilian_words.tsv": Rules(dictionary=False, needs_suggestion=False),
}


def read_offers(path):
    """(line number, error, [suggestions]) of a list file; empty offers left out."""
    offers = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line[0] in "#@" or line == "(vazio)":
                continue
            fields = line.split("\t")
            sugs = [s.strip() for s in fields[1].split(",")] if len(fields) > 1 else []
            offers.append((n, fields[0], [s for s in sugs if s]))
    return offers


def read_word_counts(path):
    """The small-letter forms of the words of the counted European text."""
    words = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or "\t" not in line:
                continue
            words.add(line.split("\t", 1)[0].lower())
    return words


def read_words(path):
    """The small-letter words of a hand-written list, one a line, "#" comments."""
    with open(path, encoding="utf-8") as f:
        return {w.strip().lower() for w in f if w.strip() and not w.startswith("#")}


def read_exemptions(path):
    """(list name, error) -> reason: offers kept although a check refuses them."""
    out = {}
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                fields = line.rstrip("\n").split("\t")
                if len(fields) >= 3 and not line.startswith("#"):
                    out[(fields[0], fields[1])] = fields[2]
    return out


def case_variants(text):
    return list(dict.fromkeys((text, text.lower(), text.capitalize(), text.upper())))


class OfferChecks:
    def __init__(self, lists_dir=LISTS_DIR, words_file=WORDS_FILE, counted=COUNTED_LISTS,
                 skip_counted=()):
        """skip_counted: counted lists not read from lists_dir (a generator gives the error
        texts of the lists it is writing with add_listed_errors instead)."""
        self.pt = hd.Speller("pt_PT")
        self.english = [hd.Speller("en_US"), hd.Speller("en_GB")]
        self.european = read_word_counts(words_file) | read_words(OUTSIDE_DICTIONARY_FILE)
        self.frequent = set()
        with open(FREQUENT_WORDS_FILE, encoding="utf-8") as f:
            words = [line.split("\t", 1)[0].strip() for line in f if not line.startswith("#")]
        self.frequent = {w.lower() for w in [w for w in words if w][:SHORT_OCR_BASE]}
        self.listed_words = {}    # small-letter error word -> list name
        self.listed_phrases = {}  # small-letter error phrase -> list name
        self.longest_phrase = 1
        for name in counted:
            path = os.path.join(lists_dir, name)
            if name not in skip_counted and os.path.isfile(path):
                self.add_listed_errors(name, (e for _, e, _ in read_offers(path)))

    def add_listed_errors(self, name, errors):
        for e in errors:
            e = e.lower()
            target = self.listed_phrases if " " in e else self.listed_words
            target.setdefault(e, name)
            self.longest_phrase = max(self.longest_phrase, len(e.split()))

    # The error text.

    def dictionary_word(self, error):
        """Why the pt_PT dictionary takes the error in some letter case, or None. A
        hyphenated word is taken part by part ("auto-estrada"): only the forms without a
        hyphen are judged here."""
        if "-" in error:
            return None
        for v in case_variants(error):
            if self.pt.ok(v):
                return f"palavra do dicionário europeu ({v})"
        return None

    def european_text_word(self, error):
        if error.lower() in self.european:
            return "palavra do texto europeu instalado"
        return None

    def english_word(self, error):
        # The English dictionaries take a hyphenated word part by part: "Hei-de" is no
        # English word for its short parts, "registrar-nos" none for its pronoun, and a
        # compound is no name because its first part is one ("Guarda-volumes").
        variants = case_variants(error)
        if "-" in error:
            parts = error.lower().split("-")
            if any(len(p) < 3 for p in parts) or parts[-1] in ENCLITIC_PRONOUNS:
                return None
            variants = list(dict.fromkeys((error, error.lower())))
        for v in variants:
            if any(s.ok(v) for s in self.english):
                return f"palavra inglesa ({v})"
        return None

    def error_faults(self, error, rules=None):
        rules = rules or Rules()
        if not ERROR_CHARACTERS.fullmatch(error):
            return ["o erro tem caracteres que não são de palavra"]
        if " " in error:
            return []
        faults = []
        if rules.dictionary:
            faults.append(self.dictionary_word(error))
        if rules.european_text:
            faults.append(self.european_text_word(error))
        if not rules.english:
            faults.append(self.english_word(error))
        faults = [f for f in faults if f]
        return faults

    def short_ocr_error(self, error, suggestions, rules):
        return rules.ocr and error.isalpha() and len(error) < MIN_OCR_LETTERS \
            and not re.search("[áàâãéêíóôõúç]", error.lower()) \
            and not any(s.lower() in self.frequent for s in suggestions)

    # A suggestion.

    def european_word(self, word):
        """The pt_PT dictionary takes the word; it lacks the 1st plural with "nos" attached
        ("passámo-nos" of "passámos")."""
        return self.pt.ok(word) or (word.endswith("mo-nos") and self.pt.ok(word[:-4] + "s"))

    def suggestion_faults(self, error, suggestion, rules=None):
        rules = rules or Rules()
        faults = []
        words = suggestion.split()
        bad = [w for w in words if not self.european_word(w)]
        if bad or not words:
            faults.append("sugestão que o dicionário europeu não aceita: " + " ".join(bad))
        low = suggestion.lower()
        for w in low.split():
            name = self.listed_words.get(w)
            if name and w != error.lower():
                faults.append(f"sugestão com o erro «{w}» de {name}")
        words = low.split()
        for i in range(len(words)):
            for j in range(i + 2, min(len(words), i + self.longest_phrase) + 1):
                phrase = " ".join(words[i:j])
                name = self.listed_phrases.get(phrase)
                if name and phrase != error.lower():
                    faults.append(f"sugestão com o erro «{phrase}» de {name}")
        if rules.agreement is not None:
            f = rules.agreement(error, suggestion)
            if f:
                faults.append(f)
        return faults

    def offer_faults(self, error, suggestions, rules=None):
        """Every fault of an offer: those of its error, then those of each suggestion."""
        faults = self.error_faults(error, rules)
        if self.short_ocr_error(error, suggestions, rules or Rules()):
            faults.append("erro de OCR tão curto que é sigla ou abreviatura")
        if not suggestions and (rules or Rules()).needs_suggestion:
            faults.append("sem sugestão")
        for s in suggestions:
            faults += [f"«{s}»: {f}" for f in self.suggestion_faults(error, s, rules)]
        return faults

    def good_suggestions(self, error, suggestions, rules=None):
        """The suggestions that pass, in their order."""
        return [s for s in suggestions if not self.suggestion_faults(error, s, rules)]

    def check_file(self, path, rules=None, exemptions=None):
        """(line, error, faults) for every offer of a list file that fails."""
        name = os.path.basename(path)
        rules = rules or LIST_RULES.get(name, Rules())
        exemptions = exemptions or {}
        out = []
        for n, error, sugs in read_offers(path):
            if (name, error) in exemptions:
                continue
            faults = self.offer_faults(error, sugs, rules)
            if faults:
                out.append((n, error, faults))
        return out


def main():
    ap = argparse.ArgumentParser(description="Verifica as ofertas das listas incorporadas.")
    ap.add_argument("--lists", default=LISTS_DIR, help="pasta das listas contadas")
    ap.add_argument("--words", default=WORDS_FILE, help="palavras do texto europeu")
    ap.add_argument("--exemptions", default=EXEMPTIONS_FILE)
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    checks = OfferChecks(args.lists, args.words)
    exemptions = read_exemptions(args.exemptions)
    files = args.files or [os.path.join(args.lists, n) for n in LIST_RULES
                           if os.path.isfile(os.path.join(args.lists, n))]
    total = 0
    for path in files:
        for n, error, faults in checks.check_file(path, exemptions=exemptions):
            total += 1
            print(f"{os.path.basename(path)}:{n}: {error}: " + "; ".join(faults))
    print(f"{total} ofertas com falhas em {len(files)} listas")
    sys.exit(1 if total else 0)


if __name__ == "__main__":
    hd.run_generator(main)
