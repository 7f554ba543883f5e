"""The hand-written list of frequent words (common_words_pt.txt) and the dictionary forms around it."""

import os
import re

import hunspell_data as hd

HERE = os.path.dirname(os.path.abspath(__file__))


def _read_words(name, speller, seen):
    words = []
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            w = line.split("\t", 1)[0].strip()
            if not w or w.startswith("#") or w in seen:
                continue
            seen.add(w)
            if speller is not None and not speller.text_ok(w):
                continue
            words.append(w)
    return words


def common_words(speller=None):
    """The frequent words in their order, without repeats; only those pt_PT accepts."""
    return _read_words("common_words_pt.txt", speller, set())


# Words of the installed European text seen fewer times than this are left out.
INSTALLED_MIN_COUNT = 2


def wide_common_words(speller=None):
    """The frequent words, then the everyday vocabulary written by theme, the names and
    loanwords of subtitles, then the words of the installed European text
    (installed_text_words_pt.txt, most frequent first): the base of the OCR and
    missing-accent lists."""
    seen = set()
    words = _read_words("common_words_pt.txt", speller, seen)
    words += _read_words("common_words_everyday_pt.txt", speller, seen)
    words += _read_words("common_words_names_pt.txt", speller, seen)
    with open(os.path.join(HERE, "installed_text_words_pt.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or "\t" not in line:
                continue
            w, n = line.rstrip("\n").split("\t")
            if int(n) < INSTALLED_MIN_COUNT or w in seen:
                continue
            seen.add(w)
            if speller is None or speller.text_ok(w):
                words.append(w)
    return words


class ExpandedDictionary:
    """Every form of the pt_PT dictionary, and for each form the lemmas that make it."""

    def __init__(self, name="pt_PT"):
        aff, dic = hd.dictionary_paths(name)
        self.affixes = hd.Affixes(aff)
        self.entries = hd.read_dic(dic)
        self.forms_of = []  # per entry: its forms in expansion order, prefixed forms left out
        self.entries_of = {}  # form -> entry indexes
        self.irregular_of = {}  # lemma -> its forms that are entries of their own
        self.prefixed_of = {}  # a prefix on a lemma ("desligar" of "ligar") -> (entry, prefix rule)
        for i, (word, flags, _) in enumerate(self.entries):
            forms = []
            for form, key in self.affixes.expand(word, flags):
                self.entries_of.setdefault(form, []).append(i)
                if form not in forms and self._everyday(key):
                    forms.append(form)
                if len(key) == 1 and key[0][0] == "P" and "-" not in form:
                    self.prefixed_of.setdefault(form, []).append((i, key[0]))
            self.forms_of.append(forms)
            m = re.match(r"\[\$([^$]+)\$", self.entries[i][2])
            if m and m.group(1) != word and "P=2,N=p" not in self.entries[i][2] \
                    and "T=pmp" not in self.entries[i][2]:
                self.irregular_of.setdefault(m.group(1), []).append(word)

    def _everyday(self, key):
        """Forms of everyday speech: no prefixes added, no pronoun hyphens, no "vós" forms,
        no pluperfect and no superlatives."""
        for k in key:
            if k[0] == "P":
                return False
            r = self.affixes.rule(k)
            if "-" in r.append or "P=2,N=p" in r.morph or "T=pmp" in r.morph or "GR=sup" in r.morph:
                return False
        return True

    def knows(self, form):
        return form in self.entries_of

    def family(self, form, lemmas=None):
        """The everyday forms of the lemmas that make this form, in dictionary order;
        with lemmas given, only of the lemmas in it. A lemma the dictionary makes with a
        prefix ("desligar") has the forms of that prefix ("desligou", "desligada")."""
        out = []
        for i in self.entries_of.get(form, []):
            if lemmas is not None and self.entries[i][0] not in lemmas:
                continue
            for f in self.forms_of[i]:
                if f not in out:
                    out.append(f)
        if lemmas is None or form in lemmas:
            for i, prefix in self.prefixed_of.get(form, []):
                word, flags, _ = self.entries[i]
                for f, key in self.affixes.expand(word, flags):
                    if key[:1] == (prefix,) and self._everyday(key[1:]) and f not in out:
                        out.append(f)
        return out

    def irregular_forms(self, lemma):
        """The forms of a lemma that the dictionary lists as entries of their own (the
        irregular verbs: "descobre" of "descobrir"), everyday ones only."""
        return list(dict.fromkeys(self.irregular_of.get(lemma, [])))
